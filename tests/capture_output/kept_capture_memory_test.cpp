// The memory a save keeps for the next one goes back to the system once saves stop for a while.
#include "capture/output/kept_capture_memory.h"

#include <gtest/gtest.h>

#include "win32/scoped.h"

namespace vistrel {
namespace {

// Dispatches this thread's messages (the release timer's among them) until `done` or about ten seconds passed.
template <class Done>
bool PumpUntil(Done&& done) {
    const ULONGLONG start = GetTickCount64();
    while (!done()) {
        if (GetTickCount64() - start > 10000) return false;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        Sleep(1);
    }
    return true;
}

// A kept section and spare capture, as a save leaves them.
void Fill(KeptCaptureMemory& kept) {
    const win32::WindowDc screen(nullptr);
    ASSERT_TRUE(kept.grab().Fit(screen.get(), 640, 480));
    kept.spare() = imaging::Image(640, 480, 32);
    ASSERT_TRUE(kept.Holds());
}

TEST(KeptCaptureMemory, ReleasedOnceSavesStopAndKeptWhileTheyFollow) {
    constexpr UINT kDelay = 200;
    KeptCaptureMemory kept(kDelay);
    Fill(kept);
    ULONGLONG last = GetTickCount64();
    kept.KeepForNextCapture();
    // Saves that follow each other sooner than the delay keep the memory; each starts the wait anew.
    for (int save = 0; save < 3; ++save) {
        const ULONGLONG start = GetTickCount64();
        ASSERT_TRUE(PumpUntil([&] { return GetTickCount64() - start >= kDelay / 2 || !kept.Holds(); }));
        if (!kept.Holds()) {
            EXPECT_GE(GetTickCount64() - last, kDelay) << "released before the delay, save " << save;
            GTEST_SKIP() << "the machine was too slow to save again within the delay";
        }
        Fill(kept);
        last = GetTickCount64();
        kept.KeepForNextCapture();
    }
    ASSERT_TRUE(PumpUntil([&] { return !kept.Holds(); })) << "never released";
    EXPECT_GE(GetTickCount64() - last, kDelay);
    EXPECT_EQ(kept.grab().dc(), nullptr);
    EXPECT_TRUE(kept.spare().empty());

    // Fit makes a new section after a release, and a new save arms the release again.
    Fill(kept);
    kept.KeepForNextCapture();
    EXPECT_TRUE(PumpUntil([&] { return !kept.Holds(); }));
}

TEST(KeptCaptureMemory, EachKeepsItsOwnTimeAndNoneOutlivesItsOwner) {
    KeptCaptureMemory quick(50), slow(60000);
    Fill(quick);
    Fill(slow);
    slow.KeepForNextCapture();
    quick.KeepForNextCapture();
    {
        KeptCaptureMemory gone(20);
        Fill(gone);
        gone.KeepForNextCapture();
    }  // its timer ends with it: nothing may reach it afterwards
    ASSERT_TRUE(PumpUntil([&] { return !quick.Holds(); }));
    EXPECT_TRUE(slow.Holds());
    slow.Release();
    EXPECT_FALSE(slow.Holds());
}

}  // namespace
}  // namespace vistrel
