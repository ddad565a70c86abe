/*
 * Turns the parallel stored lists into numbers, comments and list box rows, building all of them
 * in one pass so that they stay aligned. The new-entry row goes in first, so entry i appears in
 * rows[i + 1].
 */
#include "setting/list_rows.h"

namespace vistrel {

std::wstring PairRowText(std::wstring_view first, std::wstring_view second, std::wstring_view comment) {
    std::wstring row(first);
    row += L" x ";
    row += second;
    row += L" : ";
    row += comment;
    return row;
}

std::wstring ScaleRowText(std::wstring_view percent, std::wstring_view comment) {
    std::wstring row(percent);
    row += L"% : ";
    row += comment;
    return row;
}

FilledMenuList FillPairList(const TextList& first, const TextList& second, const TextList& comments) {
    FilledMenuList list;
    list.rows.emplace_back(kNewEntryRow);
    // Comments limit the count here, unlike in ListEditor::Fill: 3 first numbers, 3 second numbers
    // and 2 comments give 2 entries, and the third pair is dropped.
    const std::size_t count = CommonLength({&first, &second, &comments});
    for (std::size_t i = 0; i < count; ++i) {
        list.entries.first.push_back(EntryToInt(first[i]));
        list.entries.second.push_back(EntryToInt(second[i]));
        list.entries.comments.push_back(comments[i]);
        list.rows.push_back(PairRowText(first[i], second[i], comments[i]));
    }
    return list;
}

FilledMenuList FillScaleList(const TextList& percents, const TextList& comments) {
    FilledMenuList list;
    list.rows.emplace_back(kNewEntryRow);
    const std::size_t count = CommonLength({&percents, &comments});
    for (std::size_t i = 0; i < count; ++i) {
        list.entries.first.push_back(EntryToInt(percents[i]));
        list.entries.comments.push_back(comments[i]);
        list.rows.push_back(ScaleRowText(percents[i], comments[i]));
    }
    return list;
}

}  // namespace vistrel
