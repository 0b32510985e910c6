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
// keyboard back to whatever had it before the menu opened. The preset layout shows as many lines of
// its two columns as the editor has room for and scrolls through the rest by the wheel, its scroll
// bar and the keyboard (Page Up and Down, Home and End too), keeping the ring in view; a row whose
// text does not fit is shortened so that no two rows read the same, with the full text on hover.
// Rows of a disabled item are greyed and can still be chosen (to be told why they are apart).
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
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    bool keyPressed (const juce::KeyPress& key) override;

    // The preset layout's scrolling: the first line of the columns shown, how many are shown and how
    // many there are, and the scroll bar's track and thumb (empty when everything is shown).
    int firstLine() const noexcept { return first; }
    int shownLines() const noexcept { return visibleLines; }
    int lineCount() const noexcept { return lines; }
    juce::Rectangle<int> scrollTrack() const noexcept { return track; }
    juce::Rectangle<int> scrollThumb() const;
    void scrollTo (int line);

    // Shortens each text to fit `width` pixels in `font`, keeping texts that differ apart: a text
    // that fits stays whole; one that does not keeps its start and ends in "…", or, where that would
    // read like another row, keeps the part where it differs after its start and a "…".
    static juce::StringArray shortened (const juce::StringArray& texts, const juce::Font& font, float width);
    static juce::Font rowFont() { return juce::Font (14.0f); }

    // The row the keyboard is on, −1 before an arrow was pressed.
    int keyboardRow() const noexcept { return current; }

    CleanLook look;
    std::vector<std::unique_ptr<juce::TextButton>> buttons;
    struct Heading
    {
        juce::String text;
        juce::Rectangle<int> bounds;
        int line = -1; // in the preset layout's columns; −1 elsewhere
    };
    std::vector<Heading> headings;
    juce::Rectangle<int> panelBounds;
    bool presetLayout = false;

private:
    void close();
    // Shows the columns' lines from `first` on, the rows of the others hidden.
    void placeRows();
    void keepInView (int row);
    int lineOf (int row) const;

    int current = -1;
    // The preset layout's columns: the first line shown, how many are shown and how many there are,
    // their height and width. Each row's line is a property of its button ("line", −1 outside them).
    int first = 0, visibleLines = 0, lines = 0, rowHeight = 0, columnWidth = 0;
    juce::Rectangle<int> track;
    int thumbGrab = -1; // where the thumb was taken hold of, −1 when it is not held
    // Shows a shortened row's whole text; only while a menu with such rows is open, as it polls the mouse.
    std::unique_ptr<juce::TooltipWindow> tips;
    juce::Component::SafePointer<juce::Component> returnFocus;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HardwareMenu)
};
