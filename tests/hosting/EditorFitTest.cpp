// The hosted editor in windows of other shapes than the panel's, as hosts size them: wider, taller and
// smaller ones. Whatever the window, the whole panel shows, fitted inside at its own shape and centred,
// with the rack's dark colour around it. Looked at as the screen shows it: the window's pixels are read
// back from the X server, the plug-in's embedded window included.

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "HostedPlugin.h"

namespace velmorafx::hosting
{
namespace
{
constexpr juce::uint32 surround = 0x0a0b0b; // the rack's rim, around the fitted panel

// The window as the screen shows it, or an empty image when the server cannot give it.
juce::Image grab (juce::Component& window)
{
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return {};
    juce::Image picture;
    const auto handle = (::Window) reinterpret_cast<juce::pointer_sized_uint> (window.getWindowHandle());
    if (XImage* shot = XGetImage (display, handle, 0, 0, (unsigned) window.getWidth(), (unsigned) window.getHeight(), AllPlanes, ZPixmap))
    {
        picture = juce::Image (juce::Image::RGB, window.getWidth(), window.getHeight(), false);
        const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < window.getHeight(); ++y)
            for (int x = 0; x < window.getWidth(); ++x)
                pixels.setPixelColour (x, y, juce::Colour ((juce::uint32) (0xff000000u | (XGetPixel (shot, x, y) & 0xffffffu))));
        XDestroyImage (shot);
    }
    XCloseDisplay (display);
    return picture;
}

juce::Point<int> screenSize()
{
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return {};
    const juce::Point<int> size { DisplayWidth (display, DefaultScreen (display)), DisplayHeight (display, DefaultScreen (display)) };
    XCloseDisplay (display);
    return size;
}

juce::uint32 rgb (const juce::Image& image, juce::Point<float> at)
{
    return image.getPixelAt (juce::roundToInt (at.x), juce::roundToInt (at.y)).getARGB() & 0xffffffu;
}

// The panel's chassis just inside its rim is lighter than the rim and the surround.
bool chassis (juce::uint32 colour) { return ((colour >> 8) & 0xffu) >= 0x16u; }

class FittedEditor : public ::testing::TestWithParam<Format>
{
};
} // namespace

TEST_P (FittedEditor, ShowsTheWholePanelInWindowsOfEveryShape)
{
    // Another test's window over this one would be read back instead of it.
    if (std::getenv ("VELMORAFX_SCREEN_OF_ITS_OWN") == nullptr)
        GTEST_SKIP() << "reads the screen back: runs on a display of its own (Hosting.FittedEditorOnALargeScreen)";
    auto plugin = load (GetParam());
    ASSERT_NE (plugin, nullptr);
    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    editor->addToDesktop (0);
    editor->setVisible (true);
    const auto screen = screenSize();
    const char* folder = std::getenv ("VELMORAFX_SCREENSHOTS");
    int shown = 0;

    // As hosts were seen to size it, then wider, taller and smaller than the panel on small screens.
    for (const auto size : { juce::Point<int> (1600, 888), juce::Point<int> (1400, 1075), juce::Point<int> (1920, 1055),
                             juce::Point<int> (1260, 600), juce::Point<int> (900, 1000), juce::Point<int> (1000, 640) })
    {
        if (size.x > screen.x || size.y > screen.y)
            continue; // a window partly off the screen cannot be read back
        editor->setSize (size.x, size.y);
        pumpMessages (400);
        SCOPED_TRACE (nameOf (GetParam()) + " at " + std::to_string (size.x) + "x" + std::to_string (size.y));
        // The host may hold to the editor's smallest size; it never makes the window another shape.
        EXPECT_EQ (editor->getWidth(), size.x);
        EXPECT_EQ (editor->getHeight(), size.y);

        const auto picture = grab (*editor);
        ASSERT_TRUE (picture.isValid());
        if (folder != nullptr)
        {
            juce::FileOutputStream out (juce::File (folder).getChildFile ("hosted-" + juce::String (nameOf (GetParam())) + "-"
                                                                          + juce::String (size.x) + "x" + juce::String (size.y) + ".png"));
            out.setPosition (0);
            out.truncate();
            juce::PNGImageFormat().writeImageToStream (picture, out);
        }

        // The panel fitted: its four corners, just inside the rim, are inside the window and show
        // the chassis; what lies beside it is the surround.
        const float w = (float) picture.getWidth(), h = (float) picture.getHeight();
        const float s = std::min (w / 2200.0f, h / 1480.0f);
        const juce::Rectangle<float> fitted ((w - 2200.0f * s) / 2.0f, (h - 1480.0f * s) / 2.0f, 2200.0f * s, 1480.0f * s);
        const float inset = 30.0f * s;
        for (const auto corner : { fitted.getTopLeft() + juce::Point<float> (inset, inset),
                                   fitted.getTopRight() + juce::Point<float> (-inset, inset),
                                   fitted.getBottomLeft() + juce::Point<float> (inset, -inset),
                                   fitted.getBottomRight() + juce::Point<float> (-inset, -inset) })
            EXPECT_TRUE (chassis (rgb (picture, corner))) << "corner at " << corner.toString() << ": " << std::hex << rgb (picture, corner);
        if (fitted.getX() >= 4.0f)
            for (const float y : { 2.0f, h / 2.0f, h - 3.0f })
            {
                EXPECT_EQ (rgb (picture, { 1.0f, y }), surround);
                EXPECT_EQ (rgb (picture, { w - 2.0f, y }), surround);
            }
        if (fitted.getY() >= 4.0f)
            for (const float x : { 2.0f, w / 2.0f, w - 3.0f })
            {
                EXPECT_EQ (rgb (picture, { x, 1.0f }), surround);
                EXPECT_EQ (rgb (picture, { x, h - 2.0f }), surround);
            }
        ++shown;
    }
    EXPECT_GE (shown, 3) << "the screen is too small for the windows";
    closeEditor (std::move (editor));
}

INSTANTIATE_TEST_SUITE_P (Formats, FittedEditor, ::testing::Values (Format::vst3, Format::lv2),
                          [] (const auto& test) { return nameOf (test.param); });
} // namespace velmorafx::hosting
