#include "setting/restored_values.h"

#include "setting/values_from_settings.h"
#include "settings/settings_schema.h"

namespace vistrel {

SettingValues RestoredValues(const SettingValues& current, const StoredSettings& lastSaved,
                             const std::wstring& documentsFolder) {
    std::wstring folder = DefaultImageFolder(documentsFolder);
    folder.pop_back();
    SettingValues v = ValuesFromSettings(DefaultSettings(folder));

    v.kindClipboard = current.kindClipboard;
    v.startWithSystem = current.startWithSystem;

    const SettingValues saved = ValuesFromSettings(lastSaved);
    v.sizeMode = saved.sizeMode;
    v.longSide = saved.longSide;
    v.width = saved.width;
    v.height = saved.height;
    v.scale = saved.scale;

    v.dirExample = current.dirExample;
    v.fileExample = current.fileExample;
    v.scaleRow = current.scaleRow;
    v.scaleEntry = current.scaleEntry;
    v.scaleComment = current.scaleComment;
    v.fixSizeRow = current.fixSizeRow;
    v.fixSizeWidth = current.fixSizeWidth;
    v.fixSizeHeight = current.fixSizeHeight;
    v.fixSizeComment = current.fixSizeComment;
    v.ratioRow = current.ratioRow;
    v.ratioH = current.ratioH;
    v.ratioV = current.ratioV;
    v.ratioComment = current.ratioComment;
    return v;
}

}  // namespace vistrel
