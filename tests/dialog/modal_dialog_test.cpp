/*
 * Checks that an exception from a command handler of a modal dialog is reported exactly once and
 * does not end the dialog, whose later OK still makes Run return IDOK.
 */
#include "dialog/modal_dialog.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "win32/exception_barrier.h"

namespace vistrel::dialog {
namespace {

constexpr int kTemplate = 1;  // modal_dialog_test.rc
constexpr int kThrowButton = 100;

// Clicks its throwing button and then OK, through its own message loop.
class ThrowingDialog : public ModalDialog {
public:
    ThrowingDialog() : ModalDialog(kTemplate) {
        BindCommand(kThrowButton, BN_CLICKED, [] { throw std::runtime_error("command handler"); });
    }

private:
    bool OnInitDialog() override {
        // Posted, not sent: both clicks wait in the queue for the message loop, the throwing one
        // first.
        PostMessageW(hwnd(), WM_COMMAND, MAKEWPARAM(kThrowButton, BN_CLICKED), 0);
        PostMessageW(hwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return ModalDialog::OnInitDialog();
    }
};

TEST(ModalDialog, AnExceptionOfAHandlerIsReportedAndTheDialogGoesOn) {
    int reports = 0;
    win32::SetFailureReport([&reports] { ++reports; });
    ThrowingDialog dialog;
    EXPECT_EQ(dialog.Run(), IDOK);
    // The report refers to the local count, so it goes before that does.
    win32::SetFailureReport(nullptr);
    EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace vistrel::dialog
