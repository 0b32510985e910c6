/*
 * Turns a juce::PopupMenu into an overlay inside the editor window. open() flattens the menu into
 * rows, works out the panel and a rectangle for each row, and builds new buttons and headings from
 * them. A mouse click and the Return key both end in the same onClick, which closes the overlay
 * and then runs the callback with the row's id. Painting and key handling work only on the state
 * open() left behind, plus the keyboard index current, which counts buttons and not rows.
 */
#include "HardwareMenu.h"

#include <algorithm>

namespace
{
struct Row
{
    int id; // 0 for a heading
    juce::String text;
};

// Reads the top level only, since the iterator does not enter submenus by default. An item whose
// id is not positive gets no row, which keeps 0 free to mark a heading.
std::vector<Row> rowsOf (const juce::PopupMenu& menu)
{
    std::vector<Row> rows;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSectionHeader)
            rows.push_back ({ 0, item.text });
        else if (item.itemID > 0) // separators get no row
            rows.push_back ({ item.itemID, (item.isTicked ? juce::String::fromUTF8 ("\xe2\x9c\x93 ") : juce::String()) + item.text });
    }
    return rows;
}
} // namespace

HardwareMenu::HardwareMenu()
{
    setVisible (false);
    setWantsKeyboardFocus (true);
}

void HardwareMenu::open (juce::Component& parent, const juce::PopupMenu& menu, juce::Point<int> at, Callback callback, bool presets)
{
    presetLayout = presets;
    // Destroys the previous menu's buttons, including one whose onClick may still be running
    // further up the stack.
    buttons.clear();
    headings.clear();
    current = -1;
    // When one menu replaces another that is still showing, the focus belongs to this overlay, so
    // the component remembered first is kept. The test has to come before addAndMakeVisible().
    if (! isVisible())
        returnFocus = juce::Component::getCurrentlyFocusedComponent();
    parent.addAndMakeVisible (this);
    const int width = parent.getWidth(), height = parent.getHeight();
    setBounds (0, 0, width, height);

    const auto rows = rowsOf (menu);
    const int n = (int) rows.size();
    // Rows share the height within 24 to 34 pixels: at height 700, 10 rows get 34 and 30 rows get
    // 24, not 22. An empty menu divides by 1.
    const int rh = std::clamp ((height - 12) / std::max (n, 1), 24, 34);
    const int w = std::min (presetLayout ? 600 : 240, width - 12);
    // The preset height is 100 pixels above the two-column part, 12 below it, and one row per
    // started pair: 8 items leave 5 after the first three, so (8 - 2) / 2 = 3 rows. Up to three
    // items need none.
    const int h = presetLayout ? (std::max (n, 3) - 2) / 2 * rh + 112 : n * rh + 12;
    // Kept 6 pixels inside the editor; where it does not fit, the left or top edge wins.
    const auto inside = [] (int v, int size, int room) { return std::max (6, std::min (v, room - size - 6)); };
    const int x = presetLayout ? (width - w) / 2 : inside (at.x - w / 2, w, width);
    const int y = presetLayout ? (height - h) / 2 : inside (at.y + 12, h, height);
    panelBounds = { x, y, w, h };

    // Maps a row index to its rectangle. The overlay starts at the parent's origin, so these are
    // also its own coordinates.
    const auto rowBounds = [&] (int k) -> juce::Rectangle<int> {
        if (! presetLayout)
            return { x + 6, y + 6 + k * rh, w - 12, rh - 1 };
        if (k < 3)
        {
            const int t = (w - 24) / 3;
            return { x + 12 + k * t, y + 48, t - 6, 32 };
        }
        // Even c goes left and odd c right: rows 3 and 4 share the first line, row 5 starts the
        // second.
        const int c = k - 3, half = (w - 24) / 2;
        return { x + 12 + (c % 2 == 1 ? half : 0), y + 100 + c / 2 * rh, half - 6, rh - 3 };
    };

    for (int k = 0; k < n; ++k)
    {
        // A heading takes up a row but no entry in buttons, so the arrow keys pass over it.
        if (rows[(size_t) k].id == 0)
        {
            headings.push_back ({ rows[(size_t) k].text, rowBounds (k) });
            continue;
        }
        auto button = std::make_unique<juce::TextButton> (rows[(size_t) k].text);
        // The button keeps a pointer to look, which is declared before buttons and therefore
        // destroyed after them.
        button->setLookAndFeel (&look);
        // Focus has to stay on the overlay, or keyPressed() would stop receiving the arrows.
        button->setWantsKeyboardFocus (false);
        button->setBounds (rowBounds (k));
        button->onClick = [this, id = rows[(size_t) k].id, callback] {
            // The callback may open another menu, which replaces this button: run a copy.
            const auto chosen = callback;
            // Closing comes before the callback: a menu opened by the callback would otherwise be
            // hidden again at once.
            close();
            if (chosen)
                chosen (id);
        };
        addAndMakeVisible (*button);
        buttons.push_back (std::move (button));
    }

    toFront (true);
    grabKeyboardFocus();
    repaint();
}

void HardwareMenu::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha ((juce::uint8) 0x2e));
    g.setColour (juce::Colour (0xff202426));
    g.fillRoundedRectangle (panelBounds.toFloat(), 6.0f);
    if (presetLayout)
    {
        g.setColour (juce::Colour (0xffeef0e9));
        g.setFont (juce::Font (18.0f, juce::Font::bold));
        g.drawText ("PRESETS", juce::Rectangle<int> (panelBounds.getX() + 16, panelBounds.getY(), std::max (panelBounds.getWidth() - 32, 0), 48),
                    juce::Justification::centredLeft, true);
    }
    g.setColour (juce::Colour (0xff9ea8a2));
    g.setFont (juce::Font (12.0f, juce::Font::bold));
    for (const auto& heading : headings)
        g.drawText (heading.text, heading.bounds.withTrimmedLeft (12).withTrimmedRight (12), juce::Justification::bottomLeft, true);
}

// Presses on a row go to its button, so this sees the rest of the overlay. The panel's title and
// padding close the menu just like the area around it.
void HardwareMenu::mouseDown (const juce::MouseEvent& event)
{
    // A heading is part of the menu, not beside it: a click on one leaves the menu open.
    for (const auto& heading : headings)
        if (heading.bounds.contains (event.getPosition()))
            return;
    close();
}

// Hides the overlay but leaves the buttons alive, because this also runs from inside a button's
// onClick. The safe pointer turns null if the earlier focus owner was deleted, and a hidden owner
// is passed over.
void HardwareMenu::close()
{
    setVisible (false);
    if (returnFocus != nullptr && returnFocus->isShowing())
        returnFocus->grabKeyboardFocus();
}

// The ring is drawn after the children, since the buttons would otherwise cover it.
void HardwareMenu::paintOverChildren (juce::Graphics& g)
{
    if (current < 0 || current >= (int) buttons.size())
        return;
    g.setColour (juce::Colour (0xfff2b24a));
    g.drawRoundedRectangle (buttons[(size_t) current]->getBounds().toFloat().reduced (1.0f), 3.0f, 2.0f);
}

bool HardwareMenu::keyPressed (const juce::KeyPress& key)
{
    if (key.getModifiers().isAnyModifierKeyDown())
        return false;
    const int code = key.getKeyCode(), n = (int) buttons.size();
    if (code == juce::KeyPress::escapeKey)
    {
        close();
        return true;
    }
    // Both keys are consumed even when no row is selected.
    if (code == juce::KeyPress::returnKey || code == juce::KeyPress::spaceKey)
    {
        if (current >= 0 && current < n)
            if (const auto click = buttons[(size_t) current]->onClick) // a copy: the choice may replace the rows
                click();
        return true;
    }
    // In the preset browser's two columns up and down move by a row of two.
    const int across = presetLayout && current >= 3 ? 2 : 1;
    int move = 0;
    if (code == juce::KeyPress::downKey)
        move = across;
    else if (code == juce::KeyPress::upKey)
        move = -across;
    else if (code == juce::KeyPress::rightKey)
        move = 1;
    else if (code == juce::KeyPress::leftKey)
        move = -1;
    if (move == 0 || n == 0)
        return false;
    // The first arrow enters at the top for down or right and at the bottom for up or left. Later
    // moves stop at the ends without wrapping: with 9 presets, down from 7 gives 8, and up from 4
    // gives 2.
    current = current < 0 ? (move > 0 ? 0 : n - 1) : std::clamp (current + move, 0, n - 1);
    repaint();
    return true;
}

void HardwareMenu::CleanLook::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted,
                                                    bool down)
{
    g.setColour (juce::Colour (down ? 0xff40494b : highlighted ? 0xff343c3f : 0xff252b2e));
    g.fillRoundedRectangle (button.getLocalBounds().toFloat(), 3.0f);
}

void HardwareMenu::CleanLook::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setColour (juce::Colour (0xffe6e9e5));
    g.setFont (juce::Font (14.0f));
    g.drawText (button.getButtonText(), juce::Rectangle<int> (12, 0, std::max (button.getWidth() - 24, 0), button.getHeight()),
                juce::Justification::centredLeft, true);
}
