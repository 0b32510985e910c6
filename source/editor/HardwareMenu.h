#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's pop-up menus, drawn in the panel's style: an overlay over the whole editor with a
// panel of rows, one per item of a juce::PopupMenu that has an id, and a heading row for each of its
// section headers, which says what the rows under it set and cannot be chosen. A click on a row
// hides the menu and reports the id; a click beside the rows or Escape hides it and reports nothing.
// From the keyboard the arrows move a ring from row to row and Return chooses; closing hands the
// keyboard back to whatever had it before the menu opened.
class HardwareMenu : public juce::Component
{
public:
    using Callback = std::function<void (int itemId)>;

    // Flat buttons: a rounded fill that lightens under the mouse, left-aligned text.
    struct CleanLook : juce::LookAndFeel_V4
    {
        void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background, bool highlighted,
                                   bool down) override;
        void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;
    };

    HardwareMenu();

    // Shows `menu` over `parent`. The normal layout is a column of rows below `at` (parent
    // coordinates), kept 6 pixels inside the parent; the preset layout is centred, with a title,
    // the first three items in a row and the others in two columns.
    void open (juce::Component& parent, const juce::PopupMenu& menu, juce::Point<int> at, Callback callback, bool presetLayout);

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;
    bool keyPressed (const juce::KeyPress& key) override;

    // The row the keyboard is on, −1 before an arrow was pressed.
    int keyboardRow() const noexcept { return current; }

    CleanLook look;
    std::vector<std::unique_ptr<juce::TextButton>> buttons;
    struct Heading
    {
        juce::String text;
        juce::Rectangle<int> bounds;
    };
    std::vector<Heading> headings;
    juce::Rectangle<int> panelBounds;
    bool presetLayout = false;

private:
    void close();

    int current = -1;
    juce::Component::SafePointer<juce::Component> returnFocus;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HardwareMenu)
};
