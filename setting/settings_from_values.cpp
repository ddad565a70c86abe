#include "setting/settings_from_values.h"

namespace vistrel {

namespace {

int OneWhenChecked(int check) {
    return check == 1 ? 1 : 0;
}

int BitWhenChecked(int check, int bit) {
    return check == 1 ? bit : 0;
}

}  // namespace

int ColorDepthOfItem(int item) {
    switch (item) {
        case 0: return 32;
        case 1: return 24;
        case 2: return 16;
        case 3: return 8;
        default: return 0;
    }
}

void CopyValuesIntoSettings(const SettingValues& v, StoredSettings& s) {
    s.imageFolder = v.saveFolder;
    s.dirFormat = v.dirFormat;
    s.fileFormat = v.fileFormat;

    s.kind = BitWhenChecked(v.kindBmp, 0x1) | BitWhenChecked(v.kindJpg, 0x10) | BitWhenChecked(v.kindGif, 0x100) |
             BitWhenChecked(v.kindPng, 0x1000) | BitWhenChecked(v.kindClipboard, 0x10000);

    s.sizeMode = (v.sizeMode == 1 ? 1 : v.sizeMode == 2 ? 2 : 0) | BitWhenChecked(v.longSide, 0x10);
    s.imgWidth = v.width;
    s.imgHeight = v.height;
    s.imgScale = v.scale;

    s.encoder.bmpColorCount = ColorDepthOfItem(v.bmpColors);
    s.encoder.jpgColorCount = ColorDepthOfItem(v.jpgColors);
    s.encoder.jpgQuality = v.jpgQualitySlider;
    s.encoder.jpgProgression = OneWhenChecked(v.jpgProgressive);
    s.encoder.gifInterlacing = OneWhenChecked(v.gifInterlace);
    s.encoder.pngColorCount = ColorDepthOfItem(v.pngColors);
    s.encoder.pngInterlacing = OneWhenChecked(v.pngInterlace);

    s.lineBold = v.lineBoldSlider;
    s.stillImageMode = OneWhenChecked(v.stillImage);
    s.savedOff = OneWhenChecked(v.offOnSave);
    s.dClickOff = OneWhenChecked(v.offOnDclick);
    s.dClickCapture = OneWhenChecked(v.dclickCapture);
    s.cursorCaptureMode = OneWhenChecked(v.cursor);
    s.keyDown = v.keyStepSlider;
    s.waitTime = v.waitTime;
    s.outputLogFlag = OneWhenChecked(v.outputLog);
}

}  // namespace vistrel
