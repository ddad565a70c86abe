#include "setting/values_from_settings.h"

namespace vistrel {

namespace {

int CheckedWhenSet(int bits, int bit) {
    return (bits & bit) != 0 ? 1 : 0;
}
int CheckedWhenOne(int value) {
    return value == 1 ? 1 : 0;
}

}  // namespace

int ColorDepthItem(int colorCount) {
    switch (colorCount) {
        case 24: return 1;
        case 16: return 2;
        case 8: return 3;
        default: return 0;
    }
}

SettingValues ValuesFromSettings(const StoredSettings& s) {
    SettingValues v;
    v.saveFolder = s.imageFolder;
    v.dirFormat = s.dirFormat;
    v.fileFormat = s.fileFormat;

    v.kindBmp = CheckedWhenSet(s.kind, 0x1);
    v.kindJpg = CheckedWhenSet(s.kind, 0x10);
    v.kindGif = CheckedWhenSet(s.kind, 0x100);
    v.kindPng = CheckedWhenSet(s.kind, 0x1000);
    v.kindClipboard = CheckedWhenSet(s.kind, 0x10000);

    // A given size wins over a given scale when both bits are set.
    v.sizeMode = (s.sizeMode & 0x1) != 0 ? 1 : (s.sizeMode & 0x2) != 0 ? 2 : 0;
    v.longSide = CheckedWhenSet(s.sizeMode, 0x10);
    // A stored number outside its field's span (a hand edit, another version's file) is shown brought into it.
    v.width = kImageSideSpan.Clamp(s.imgWidth);
    v.height = kImageSideSpan.Clamp(s.imgHeight);
    v.scale = kScaleSpan.Clamp(s.imgScale);

    v.bmpColors = ColorDepthItem(s.encoder.bmpColorCount);
    v.jpgColors = ColorDepthItem(s.encoder.jpgColorCount);
    v.pngColors = ColorDepthItem(s.encoder.pngColorCount);
    v.jpgQualitySlider = v.jpgQuality = kJpgQualitySpan.Clamp(s.encoder.jpgQuality);
    v.jpgProgressive = CheckedWhenOne(s.encoder.jpgProgression);
    v.gifInterlace = CheckedWhenOne(s.encoder.gifInterlacing);
    v.pngInterlace = CheckedWhenOne(s.encoder.pngInterlacing);

    v.lineBoldSlider = v.lineBold = s.lineBold;
    // The check state is the stored value as it is (a put shows anything outside 0 to 2 as unchecked).
    v.stillImage = s.stillImageMode;
    v.cursor = CheckedWhenOne(s.cursorCaptureMode);

    v.offOnSave = CheckedWhenOne(s.savedOff);
    v.offOnDclick = CheckedWhenOne(s.dClickOff);
    v.dclickCapture = CheckedWhenOne(s.dClickCapture);
    v.keyStepSlider = v.keyStep = s.keyDown;
    v.waitTime = kWaitTimeSpan.Clamp(s.waitTime);
    v.outputLog = CheckedWhenOne(s.outputLogFlag);

    v.scaleRow = v.fixSizeRow = v.ratioRow = 0;
    v.scaleEntry = v.fixSizeWidth = v.fixSizeHeight = v.ratioH = v.ratioV = 0;
    v.scaleComment.clear();
    v.fixSizeComment.clear();
    v.ratioComment.clear();
    return v;
}

}  // namespace vistrel
