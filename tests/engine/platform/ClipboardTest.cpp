/*
 * Passes text to and from the system clipboard through SDL, and reports failure when SDL's video
 * subsystem is not running.
 */
#include "engine/platform/Clipboard.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/platform/Log.h"

namespace engine {
namespace {

TEST(Clipboard, WithoutVideoACopyIsANoOpThatSaysSo) {
    // Holds only while no earlier test has left video initialised, hence the quit at the end of
    // the next one.
    ASSERT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));
    log::Capture capture;
    EXPECT_FALSE(Clipboard::SetText("score 1200"));
    EXPECT_FALSE(Clipboard::GetText());
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].text, "clipboard: no video subsystem, text not copied");
}

TEST(Clipboard, CopiedTextComesBack) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    EXPECT_TRUE(Clipboard::SetText("1.5K coins ✓"));
    StatusOr<std::string> text = Clipboard::GetText();
    ASSERT_TRUE(text) << text.message();
    EXPECT_EQ(*text, "1.5K coins ✓");
    // The length of 11 keeps the bytes behind the NUL in the string; the copy still ends at the
    // NUL.
    EXPECT_TRUE(Clipboard::SetText(std::string("up to\0 here", 11)));
    EXPECT_EQ(*Clipboard::GetText(), "up to");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace engine
