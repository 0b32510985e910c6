/*
 * Shows a juce::PopupMenu as an overlay of buttons and painted headings. open() flattens the menu
 * into rows, lays them out and builds everything anew; after that two numbers carry the state, the
 * first line shown and the row the keyboard is on. Wheel, scroll bar and keys change those, and
 * placeRows() moves the existing buttons and headings to match. A choice closes the overlay before
 * its callback runs, so the callback is free to open the next menu.
 */
#include "HardwareMenu.h"

#include <algorithm>

namespace
{
struct Row
{
    int id; // 0 for a heading
    juce::String text;
    bool enabled = true;
};

// Where a row of the preset layout's columns sits: −1 for the top row's keys and for every row of
// the normal layout.
struct Place
{
    int line = -1, column = 0;
};

const juce::String ellipsis = juce::String::fromUTF8 ("\xe2\x80\xa6");
constexpr int scrollBarWidth = 8;

// Keeps the menu's order and does not enter submenus. A tick becomes part of the row's text, so it
// counts when the text is measured and shortened.
std::vector<Row> rowsOf (const juce::PopupMenu& menu)
{
    std::vector<Row> rows;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSectionHeader)
            rows.push_back ({ 0, item.text });
        else if (item.itemID > 0) // separators get no row
            rows.push_back ({ item.itemID, (item.isTicked ? juce::String::fromUTF8 ("\xe2\x9c\x93 ") : juce::String()) + item.text,
                              item.isEnabled });
    }
    return rows;
}
} // namespace

// Starting hidden matters to open(), which remembers the focus holder only when the menu is not
// yet visible.
HardwareMenu::HardwareMenu()
{
    setVisible (false);
    setWantsKeyboardFocus (true);
}

void HardwareMenu::open (juce::Component& parent, const juce::PopupMenu& menu, juce::Point<int> at, Callback callback, bool presets)
{
    presetLayout = presets;
    tips.reset();
    buttons.clear();
    headings.clear();
    current = -1;
    // If one menu replaces another that is still open, the focus may already be here; the earlier
    // holder is kept so that close() does not hand the keyboard back to the menu itself.
    if (! isVisible())
        returnFocus = juce::Component::getCurrentlyFocusedComponent();
    parent.addAndMakeVisible (this);
    const int width = parent.getWidth(), height = parent.getHeight();
    setBounds (0, 0, width, height);

    const auto rows = rowsOf (menu);
    const int n = (int) rows.size();
    // The rows share the height within 24 to 34 pixels: 20 rows in a 600-pixel editor get 588 / 20
    // = 29. The max avoids a division by zero for an empty menu.
    const int rh = std::clamp ((height - 12) / std::max (n, 1), 24, 34);
    const int w = std::min (presetLayout ? 600 : 240, width - 12);

    // The preset layout's columns, line by line; a heading takes a line of its own.
    std::vector<Place> places ((size_t) n);
    lines = 0;
    if (presetLayout)
    {
        int column = 0;
        // The first three rows are the top keys and take no line. For heading, A, B, C, heading, D
        // the lines are 0, 1, 1, 2, 3, 4: the second heading ends C's half-filled line before
        // taking its own.
        for (int k = 3; k < n; ++k)
        {
            const bool heading = rows[(size_t) k].id == 0;
            if (heading && column == 1)
                column = 0, ++lines;
            places[(size_t) k] = { lines, column };
            if (heading || ++column == 2)
                column = 0, ++lines;
        }
        // A last line with one row in it still counts, making five lines in that example.
        if (column == 1)
            ++lines;
    }
    rowHeight = rh;
    // The 112 is 100 pixels above the columns for title and keys plus 12 below them; the other 12
    // are the margins outside the panel. With 24-pixel rows a 600-pixel editor has room for 476 /
    // 24 = 19 lines, and at least one is shown however small it is.
    visibleLines = presetLayout ? std::clamp ((height - 12 - 112) / rh, 1, std::max (lines, 1)) : 0;
    first = 0;
    const int h = presetLayout ? std::min (lines, visibleLines) * rh + 112 : n * rh + 12;
    // Kept 6 pixels inside the editor; where it does not fit, the left or top edge wins.
    const auto inside = [] (int v, int size, int room) { return std::max (6, std::min (v, room - size - 6)); };
    const int x = presetLayout ? (width - w) / 2 : inside (at.x - w / 2, w, width);
    const int y = presetLayout ? (height - h) / 2 : inside (at.y + 12, h, height);
    panelBounds = { x, y, w, h };
    const bool scrolls = presetLayout && lines > visibleLines;
    // The 3 pixels taken off end the track level with the last row, which is itself 3 pixels
    // shorter than its line. An empty track is how the other methods know there is nothing to
    // scroll.
    track = scrolls ? juce::Rectangle<int> (x + w - 6 - scrollBarWidth, y + 100, scrollBarWidth, visibleLines * rh - 3) : juce::Rectangle<int>();
    // At a width of 600 a column is 288 pixels, or 281 when the scroll bar and its gap take 14.
    columnWidth = (w - 24 - (scrolls ? scrollBarWidth + 6 : 0)) / 2;

    const auto rowBounds = [&] (int k) -> juce::Rectangle<int> {
        if (! presetLayout)
            return { x + 6, y + 6 + k * rh, w - 12, rh - 1 };
        if (k < 3)
        {
            const int t = (w - 24) / 3;
            return { x + 12 + k * t, y + 48, t - 6, 32 };
        }
        // The y here is provisional: placeRows() sets it from the row's line.
        return { x + 12 + places[(size_t) k].column * columnWidth, y + 100, columnWidth - 6, rh - 3 };
    };

    // The list's texts, shortened to fit their rows and never to the same text.
    juce::StringArray texts;
    for (const auto& row : rows)
        texts.add (row.text);
    if (presetLayout)
    {
        // Headings are passed along to keep the indices in step with the rows, though they are
        // painted from their full text.
        juce::StringArray listed;
        for (int k = 3; k < n; ++k)
            listed.add (rows[(size_t) k].text);
        // 6 pixels are the gap after a column and 24 the text margins in drawButtonText(), so the
        // width measured is the width drawn.
        listed = shortened (listed, rowFont(), (float) (columnWidth - 6 - 24));
        for (int k = 3; k < n; ++k)
            texts.set (k, listed[k - 3]);
    }

    for (int k = 0; k < n; ++k)
    {
        if (rows[(size_t) k].id == 0)
        {
            const bool inList = presetLayout && k >= 3;
            headings.push_back ({ rows[(size_t) k].text, inList ? rowBounds (k).withWidth (w - 24) : rowBounds (k),
                                  inList ? places[(size_t) k].line : -1 });
            continue;
        }
        auto button = std::make_unique<juce::TextButton> (texts[k]);
        // The button keeps a pointer to the look, which is declared before the buttons and so is
        // destroyed after them.
        button->setLookAndFeel (&look);
        // The focus has to stay on the menu, or its keyPressed() would not get the arrows after a
        // click.
        button->setWantsKeyboardFocus (false);
        button->setBounds (rowBounds (k));
        if (texts[k] != rows[(size_t) k].text)
        {
            button->setTooltip (rows[(size_t) k].text);
            if (tips == nullptr)
                tips = std::make_unique<juce::TooltipWindow> (this, 500);
        }
        // A property instead of setEnabled (false), since a disabled button would not report its
        // click.
        button->getProperties().set ("greyed", ! rows[(size_t) k].enabled);
        button->getProperties().set ("line", places[(size_t) k].line);
        button->onClick = [this, id = rows[(size_t) k].id, callback] {
            // The callback may open another menu, which replaces this button: run a copy.
            const auto chosen = callback;
            // Closing comes first: done after the callback, it would hide a menu the callback had
            // just opened.
            close();
            if (chosen)
                chosen (id);
        };
        addAndMakeVisible (*button);
        buttons.push_back (std::move (button));
    }
    placeRows();

    toFront (true);
    grabKeyboardFocus();
    repaint();
}

void HardwareMenu::placeRows()
{
    const int top = panelBounds.getY() + 100;
    for (auto& button : buttons)
    {
        const int line = button->getProperties()["line"];
        if (line < 0)
            continue;
        button->setTopLeftPosition (button->getX(), top + (line - first) * rowHeight);
        button->setVisible (line >= first && line < first + visibleLines);
    }
    for (auto& heading : headings)
        if (heading.line >= 0)
            heading.bounds.setY (top + (heading.line - first) * rowHeight);
    repaint();
}

void HardwareMenu::scrollTo (int line)
{
    // With 27 lines of which 19 show, `first` runs from 0 to 8; callers can pass values beyond the
    // ends.
    first = std::clamp (line, 0, std::max (lines - visibleLines, 0));
    placeRows();
}

// `row` counts buttons, so headings are left out; an index outside them gives -1, as does a row
// outside the columns.
int HardwareMenu::lineOf (int row) const
{
    return row >= 0 && row < (int) buttons.size() ? (int) buttons[(size_t) row]->getProperties()["line"] : -1;
}

void HardwareMenu::keepInView (int row)
{
    const int line = lineOf (row);
    if (line < 0)
        return;
    if (line < first)
        scrollTo (line);
    else if (line >= first + visibleLines)
        scrollTo (line - visibleLines + 1);
}

juce::Rectangle<int> HardwareMenu::scrollThumb() const
{
    if (track.isEmpty() || lines <= 0)
        return {};
    const int length = std::max (track.getHeight() * visibleLines / lines, 24);
    const int travel = track.getHeight() - length, range = std::max (lines - visibleLines, 1);
    return track.withHeight (length).translated (0, travel * first / range);
}

// Works in two passes: each text is first cut at its end, then rows whose cut texts came out the
// same are rebuilt around the place where the full texts part.
juce::StringArray HardwareMenu::shortened (const juce::StringArray& texts, const juce::Font& font, float width)
{
    const auto fits = [&] (const juce::String& t) { return font.getStringWidthFloat (t) <= width; };
    // The longest start of `text` from `from` on that fits with "…" after it (and `before` in front).
    const auto cut = [&] (const juce::String& before, const juce::String& text, int from) {
        // Drops one character at a time from the end. If none fits, `before` and the ellipsis are
        // returned even when they are too wide.
        int keep = text.length() - from;
        while (keep > 0 && ! fits (before + text.substring (from, from + keep) + ellipsis))
            --keep;
        return before + text.substring (from, from + keep) + ellipsis;
    };
    juce::StringArray shown;
    for (const auto& t : texts)
        shown.add (fits (t) ? t : cut ({}, t, 0));
    // Rows that read alike keep what fits of their start, then, after a "…", the part from a little
    // before where they differ.
    const auto alike = shown;
    for (int i = 0; i < texts.size(); ++i)
    {
        int differs = -1; // how far it reads like another row
        for (int j = 0; j < texts.size(); ++j)
        {
            // Compared with the copy from the first pass, since `shown` changes as the loop goes.
            // Rows with the same full text are passed over, as there is nothing to tell them apart
            // by.
            if (j == i || alike[j] != alike[i] || texts[j] == texts[i])
                continue;
            int d = 0;
            while (d < texts[i].length() && d < texts[j].length() && texts[i][d] == texts[j][d])
                ++d;
            // The longest shared start counts, so the part kept reaches the difference from the
            // closest of the similar rows.
            differs = std::max (differs, d);
        }
        if (differs < 0)
            continue;
        // Four characters of shared text lead in: "Warm Plate Long 1" and "Warm Plate Long 2" part
        // at 16, so the tail starts at 12 and reads "ong 1".
        const int from = std::max (0, differs - 4);
        const auto tail = texts[i].substring (from);
        // A tail too long by itself leaves no room for the start, so it is cut at its end as well.
        if (! fits (ellipsis + tail))
        {
            shown.set (i, cut (ellipsis, texts[i], from));
            continue;
        }
        // The start never reaches past `from`, so it cannot repeat the tail; it shrinks until the
        // whole fits, as in "Warm P…ong 1".
        int head = from;
        while (head > 0 && ! fits (texts[i].substring (0, head) + ellipsis + tail))
            --head;
        shown.set (i, texts[i].substring (0, head) + ellipsis + tail);
    }
    return shown;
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
    // Headings are not components and cannot be hidden like the buttons, so those scrolled out of
    // the columns are skipped here.
    for (const auto& heading : headings)
        if (heading.line < 0 || (heading.line >= first && heading.line < first + visibleLines))
            g.drawText (heading.text, heading.bounds.withTrimmedLeft (12).withTrimmedRight (12), juce::Justification::bottomLeft, true);
    // The scroll bar: a groove in the panel with a raised thumb, as the rows are drawn.
    if (! track.isEmpty())
    {
        g.setColour (juce::Colour (0xff161a1c));
        g.fillRoundedRectangle (track.toFloat(), 3.0f);
        g.setColour (juce::Colour (thumbGrab >= 0 ? 0xff5a6568 : 0xff40494b));
        g.fillRoundedRectangle (scrollThumb().toFloat().reduced (1.0f), 3.0f);
    }
}

// Buttons take their own clicks, so what arrives here fell beside them.
void HardwareMenu::mouseDown (const juce::MouseEvent& event)
{
    // The scroll bar: the thumb is taken hold of, the groove beside it pages.
    if (track.contains (event.getPosition()))
    {
        const auto thumb = scrollThumb();
        // Remembering where in the thumb it was grabbed keeps it from jumping to the pointer on
        // the first drag.
        if (thumb.contains (event.getPosition()))
            thumbGrab = event.getPosition().y - thumb.getY();
        else
            scrollTo (first + (event.getPosition().y < thumb.getY() ? -visibleLines : visibleLines));
        repaint();
        return;
    }
    // A heading is part of the menu, not beside it: a click on one leaves the menu open.
    for (const auto& heading : headings)
        if (heading.bounds.contains (event.getPosition()))
            return;
    close();
}

void HardwareMenu::mouseDrag (const juce::MouseEvent& event)
{
    if (thumbGrab < 0)
        return;
    const int length = scrollThumb().getHeight(), travel = std::max (track.getHeight() - length, 1);
    const int top = event.getPosition().y - thumbGrab - track.getY();
    scrollTo (juce::roundToInt ((float) top / (float) travel * (float) (lines - visibleLines)));
}

void HardwareMenu::mouseUp (const juce::MouseEvent&)
{
    thumbGrab = -1;
    repaint();
}

void HardwareMenu::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (track.isEmpty() || wheel.deltaY == 0.0f)
        return;
    // Lines as the wheel travels: a notch, as X11 reports it (0.2), moves two; a trackpad's run as
    // many as it goes.
    const int step = std::max (1, juce::roundToInt (std::abs (wheel.deltaY) * 12.0f));
    scrollTo (first + (wheel.deltaY > 0.0f ? -step : step));
}

// The buttons are left alive until the next open(), because this also runs inside the click of one
// of them.
void HardwareMenu::close()
{
    thumbGrab = -1;
    tips.reset();
    setVisible (false);
    // The pointer clears itself if that component was deleted, and one that is no longer showing
    // is not given the keyboard.
    if (returnFocus != nullptr && returnFocus->isShowing())
        returnFocus->grabKeyboardFocus();
}

// The ring is drawn here because the buttons would cover it if paint() drew it.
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
    // Both keys are consumed even when no row has the ring, so they do not reach the components
    // behind the menu.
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
    // One line fewer than shown, times two rows a line: 19 lines give 36, leaving a line of
    // overlap. The normal layout has no visible lines, so there a page is 2 rows.
    const int page = std::max (visibleLines - 1, 1) * 2;
    if (code == juce::KeyPress::pageDownKey)
        move = page;
    else if (code == juce::KeyPress::pageUpKey)
        move = -page;
    else if (code == juce::KeyPress::homeKey)
        move = -n;
    else if (code == juce::KeyPress::endKey)
        move = n;
    else if (code == juce::KeyPress::downKey)
        move = across;
    else if (code == juce::KeyPress::upKey)
        move = -across;
    else if (code == juce::KeyPress::rightKey)
        move = 1;
    else if (code == juce::KeyPress::leftKey)
        move = -1;
    if (move == 0 || n == 0)
        return false;
    // With no ring yet, the down or right arrow enters at the first row and the up or left arrow
    // at the last. After that the clamp stops at the ends, which is also how Home and End get
    // there with a move of n.
    current = current < 0 ? (move > 0 ? 0 : n - 1) : std::clamp (current + move, 0, n - 1);
    keepInView (current);
    repaint();
    return true;
}

void HardwareMenu::CleanLook::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted,
                                                    bool down)
{
    // Pressed is tested before highlighted, as a button held under the mouse is usually both.
    g.setColour (juce::Colour (down ? 0xff40494b : highlighted ? 0xff343c3f : 0xff252b2e));
    g.fillRoundedRectangle (button.getLocalBounds().toFloat(), 3.0f);
}

void HardwareMenu::CleanLook::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // A row that cannot be used is greyed.
    g.setColour (juce::Colour (button.getProperties()["greyed"] ? 0xff7d8580 : 0xffe6e9e5));
    g.setFont (rowFont());
    // The 12-pixel margins match the 24 that open() subtracts before shortening, so both have to
    // change together.
    g.drawText (button.getButtonText(), juce::Rectangle<int> (12, 0, std::max (button.getWidth() - 24, 0), button.getHeight()),
                juce::Justification::centredLeft, true);
}
