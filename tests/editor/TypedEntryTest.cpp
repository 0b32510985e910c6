// Typed entry as a user does it: a double-click on a number display, keys typed into the box that
// opens, Return. Every spelling of a number the panel's README promises sets it; anything else
// changes nothing and tells the host nothing.

#include <gtest/gtest.h>

#include "PointerHarness.h"

using namespace velmorafx::test;

namespace
{
// The number displays typed into here, by their place on the panel (panel units).
struct Display
{
    const char* id;
    float x, y;
};
constexpr Display lowPassEdge { "filterLP", -5.48f, 0.42f }, decay { "decay", 4.04f, 0.37f }, predelay { "predelay", 3.10f, 0.37f };

// The text box the editor shows, wherever it sits among its children.
juce::TextEditor* visibleTextBox (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* box = dynamic_cast<juce::TextEditor*> (child); box != nullptr && box->isVisible())
            return box;
        if (auto* inner = visibleTextBox (*child))
            return inner;
    }
    return nullptr;
}

struct TypedEntry : EditorSession, ::testing::TestWithParam<std::pair<int, int>>
{
    TypedEntry() { editor.setSize (GetParam().first, GetParam().second); }

    float plain (const char* id) { return processor.parameters().getRawParameterValue (id)->load(); }

    // Double-click the display, type `text` key by key, press Return. Returns what the box held.
    // The host sees only what the typing does (the presses of the double-click are a drag's gestures).
    juce::String type (const Display& display, const juce::String& text)
    {
        mouse.doubleClick (imagePoint (display.x, display.y));
        host.events.clear();
        auto* box = visibleTextBox (editor);
        if (box == nullptr)
        {
            ADD_FAILURE() << "no text box opened on " << display.id;
            return {};
        }
        box->keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)); // the shown value is selected
        for (const auto c : text)
            box->keyPressed (juce::KeyPress ((int) c, {}, c));
        const auto held = box->getText();
        box->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        dispatchPendingMessages();
        EXPECT_EQ (visibleTextBox (editor), nullptr) << "the box stays open after Return";
        return held;
    }
};

INSTANTIATE_TEST_SUITE_P (WindowSizes, TypedEntry, ::testing::Values (std::make_pair (1320, 888), std::make_pair (880, 592)),
                          [] (const auto& size) { return std::to_string (size.param.first) + "x" + std::to_string (size.param.second); });
} // namespace

TEST_P (TypedEntry, EverySpellingOfANumberSetsIt)
{
    struct Row
    {
        const Display& display;
        const char* typed;
        float expected;
    };
    const Row rows[] = {
        { lowPassEdge, "12000", 12000 }, { lowPassEdge, "12k", 12000 },  { lowPassEdge, "12K", 12000 },
        { lowPassEdge, " 12 k", 12000 }, { lowPassEdge, "1.2e4", 12000 }, { lowPassEdge, "1.2E4", 12000 },
        { lowPassEdge, "12.0k", 12000 }, { decay, "2.3k", 2.3f },         { decay, "2300", 2.3f },
        { decay, "2.3e3", 2.3f },        { predelay, "12.6", 13 },         { predelay, "4e1", 40 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.display.id) + " \"" + row.typed + "\"");
        preset ("filterHP", 100);
        preset (row.display.id, &row.display == &decay ? 1.0f : 500.0f);
        type (row.display, row.typed);
        EXPECT_NEAR (plain (row.display.id), row.expected, 1e-6f);
        EXPECT_EQ (host.shapeOf (row.display.id), "bve");
        EXPECT_EQ (host.idsTouched().size(), 1u);
    }
}

// The box takes digits, a decimal point, an exponent and k, and no other key: what is left of other
// text is empty (no change at all) or the number typed in it.
TEST_P (TypedEntry, OtherTextChangesNothing)
{
    for (const char* typed : { "", "   ", "abc", "-", "?!", "Hz", "+#" })
    {
        SCOPED_TRACE (juce::String ("\"") + typed + "\"");
        preset ("predelay", 33);
        EXPECT_EQ (type (predelay, typed), "");
        EXPECT_EQ (plain ("predelay"), 33.0f);
        EXPECT_TRUE (host.events.empty());
    }
    preset ("predelay", 33);
    EXPECT_EQ (type (predelay, "-12 ms"), "12");
    EXPECT_EQ (plain ("predelay"), 12.0f);
}
