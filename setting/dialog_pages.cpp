/*
 * Holds the assignment of dialog controls to tabs as constant ID lists and answers lookups in both
 * directions. The lists are gathered in one array whose index is the page number, so a page is
 * fetched by index and a control's page is found by searching the lists in order. A separate list
 * names the controls that stay hidden, and the page search does not look at it. The returned spans
 * view static arrays and stay valid for the whole run.
 */
#include "setting/dialog_pages.h"

#include "setting/resources/resource_ids.h"

namespace vistrel {

namespace {

constexpr int kPage0[] = {IDC_SAVE_FOLDER_LABEL, IDC_SAVE_FOLDER,  IDC_CHOOSE_FOLDER,     IDC_DIR_FORMAT_LABEL,
                          IDC_DIR_FORMAT,        IDC_DIR_EXAMPLE,  IDC_FILE_FORMAT_LABEL, IDC_FILE_FORMAT,
                          IDC_FILE_EXAMPLE,      IDC_COMMAND_HELP, IDC_KIND_LABEL,        IDC_KIND_BMP,
                          IDC_KIND_JPG,          IDC_KIND_GIF,     IDC_KIND_PNG,          IDC_KIND_CLIPBOARD,
                          IDC_STILL_IMAGE_LABEL, IDC_STILL_IMAGE,  IDC_CURSOR_LABEL,      IDC_CURSOR};
// The size choice comes first, then three list editors for ratios, fixed sizes and scales, each
// with its own up, down, register and delete buttons. A new control of an editor has to be added
// here as well, or PageOf will not find it.
constexpr int kPage1[] = {IDC_SIZE_GROUP,      IDC_SIZE_NORMAL,      IDC_SIZE_FIXED,       IDC_WIDTH_LABEL,
                          IDC_WIDTH,           IDC_WIDTH_UNIT,       IDC_LONG_SIDE,        IDC_HEIGHT_LABEL,
                          IDC_HEIGHT,          IDC_HEIGHT_UNIT,      IDC_SIZE_SCALE,       IDC_SCALE,
                          IDC_SCALE_UNIT,      IDC_RATIO_GROUP,      IDC_RATIO_LIST,       IDC_RATIO_UP,
                          IDC_RATIO_DOWN,      IDC_RATIO_H,          IDC_RATIO_X,          IDC_RATIO_V,
                          IDC_RATIO_COMMENT,   IDC_RATIO_REGISTER,   IDC_RATIO_DELETE,     IDC_FIX_SIZE_GROUP,
                          IDC_FIX_SIZE_LIST,   IDC_FIX_SIZE_UP,      IDC_FIX_SIZE_DOWN,    IDC_FIX_SIZE_H,
                          IDC_FIX_SIZE_X,      IDC_FIX_SIZE_V,       IDC_FIX_SIZE_COMMENT, IDC_FIX_SIZE_REGISTER,
                          IDC_FIX_SIZE_DELETE, IDC_SCALE_LIST_GROUP, IDC_SCALE_LIST,       IDC_SCALE_UP,
                          IDC_SCALE_DOWN,      IDC_SCALE_ENTRY,      IDC_SCALE_ENTRY_UNIT, IDC_SCALE_COMMENT,
                          IDC_SCALE_REGISTER,  IDC_SCALE_DELETE};
// Each key field follows its label. Both need an entry, since a label is looked up by its own ID
// and not through its field.
constexpr int kPage2[] = {IDC_KEY_MODE_LABEL, IDC_KEY_MODE, IDC_KEY_OPEN_DIR_LABEL, IDC_KEY_OPEN_DIR,
                          IDC_KEY_SAVE_LABEL, IDC_KEY_SAVE, IDC_KEY_SAVE_ALL_LABEL, IDC_KEY_SAVE_ALL,
                          IDC_KEY_BMP_LABEL,  IDC_KEY_BMP,  IDC_KEY_BMP_ALL_LABEL,  IDC_KEY_BMP_ALL,
                          IDC_KEY_JPG_LABEL,  IDC_KEY_JPG,  IDC_KEY_JPG_ALL_LABEL,  IDC_KEY_JPG_ALL,
                          IDC_KEY_GIF_LABEL,  IDC_KEY_GIF,  IDC_KEY_GIF_ALL_LABEL,  IDC_KEY_GIF_ALL,
                          IDC_KEY_PNG_LABEL,  IDC_KEY_PNG,  IDC_KEY_PNG_ALL_LABEL,  IDC_KEY_PNG_ALL,
                          IDC_KEY_COPY_LABEL, IDC_KEY_COPY, IDC_KEY_COPY_ALL_LABEL, IDC_KEY_COPY_ALL};
constexpr int kPage3[] = {IDC_BMP_COLORS_LABEL, IDC_BMP_COLORS};
constexpr int kPage4[] = {IDC_JPG_PROGRESSIVE, IDC_JPG_QUALITY_LABEL, IDC_JPG_QUALITY, IDC_JPG_QUALITY_NUMBER};
// Only the swatch of the transparent colour is listed; the edit field holding its value,
// IDC_GIF_TRNS_COLOR, is in kNeverShown. The PNG page and the line colours are split the same way.
constexpr int kPage5[] = {IDC_GIF_INTERLACE, IDC_GIF_TRNS_FLAG, IDC_GIF_TRNS_SWATCH};
constexpr int kPage6[] = {IDC_PNG_INTERLACE, IDC_PNG_TRNS_FLAG, IDC_PNG_TRNS_SWATCH};
constexpr int kPage7[] = {IDC_SEL_MODE_OFF_LABEL, IDC_OFF_ON_SAVE,    IDC_OFF_ON_DCLICK,   IDC_DCLICK_CAPTURE,
                          IDC_KEY_STEP_LABEL,     IDC_KEY_STEP,       IDC_KEY_STEP_NUMBER, IDC_WAIT_TIME_LABEL,
                          IDC_WAIT_TIME,          IDC_WAIT_TIME_UNIT, IDC_WAIT_TIME_NOTE,  IDC_OUTPUT_LOG};
constexpr int kPage8[] = {IDC_LINE_BOLD_LABEL,    IDC_LINE_BOLD,         IDC_LINE_BOLD_NUMBER,  IDC_LINE_COLOR1_LABEL,
                          IDC_LINE_COLOR1_SWATCH, IDC_LINE_COLOR2_LABEL, IDC_LINE_COLOR2_SWATCH};
// Besides group frames and labels, this holds controls that still have a row in the settings
// table, such as IDC_JPG_COLORS and IDC_GIF_BACK_FLAG. They carry loaded values, so being hidden
// does not make them removable.
constexpr int kNeverShown[] = {IDC_SIZE_OUTER_GROUP, IDC_BMP_GROUP,       IDC_JPG_GROUP,      IDC_JPG_COLORS_LABEL,
                               IDC_JPG_COLORS,       IDC_GIF_GROUP,       IDC_GIF_TRNS_COLOR, IDC_GIF_BACK_FLAG,
                               IDC_GIF_BACK_COLOR,   IDC_GIF_BACK_SWATCH, IDC_PNG_GROUP,      IDC_PNG_COLORS_LABEL,
                               IDC_PNG_COLORS,       IDC_PNG_TRNS_COLOR,  IDC_PNG_BACK_FLAG,  IDC_PNG_BACK_COLOR,
                               IDC_PNG_BACK_SWATCH,  IDC_KEY_GROUP,       IDC_DISPLAY_GROUP,  IDC_LINE_COLOR1,
                               IDC_LINE_COLOR2,      IDC_BEHAVIOUR_GROUP};

// The order must match kTabCaptions: index 4 is both the JPEG caption and kPage4. If kPageCount
// grew without a new list here, the code would still compile and the last page would be an empty
// span.
constexpr std::array<std::span<const int>, kPageCount> kPages = {kPage0, kPage1, kPage2, kPage3, kPage4,
                                                                 kPage5, kPage6, kPage7, kPage8};

}  // namespace

std::span<const int> PageControls(int page) {
    // The range is checked before the cast, because -1, which a tab control reports when no tab is
    // selected, would become a huge index.
    if (page < 0 || page >= kPageCount) return {};
    return kPages[static_cast<std::size_t>(page)];
}

// Returns the first page that lists the control, so an ID put on two pages would be reported for
// the lower one only. IDC_JPG_QUALITY gives 4; IDC_JPG_COLORS gives -1, just like an ID that is in
// no list at all, so -1 alone does not mean that a control is meant to stay hidden.
int PageOf(int controlId) {
    for (int page = 0; page < kPageCount; ++page) {
        for (const int id : kPages[static_cast<std::size_t>(page)])
            if (id == controlId) return page;
    }
    return -1;
}

std::span<const int> NeverShownControls() {
    return kNeverShown;
}

}  // namespace vistrel
