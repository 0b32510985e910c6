/*
 * Checks the bytes a processor saves and what it accepts when they are loaded again. States come
 * from a processor's own save, from edited or hand-built XML, or from fixture files. They are
 * loaded into a processor that usually holds different settings, and the result is compared by
 * value, flag, program or by saving again. Comparing saved bytes is the strictest check, since it
 * also covers the order of children and attributes.
 */
#include "StateHarness.h"

#include <algorithm>

using namespace velmorafx;
using namespace velmorafx::test;

namespace
{
// Keeps document order and repeats, which the order and count checks rely on. Text that does not
// parse gives an empty list.
juce::StringArray childIds (const juce::MemoryBlock& b)
{
    juce::StringArray ids;
    if (auto xml = juce::parseXML (textOf (b)))
        for (auto* child : xml->getChildIterator())
            ids.add (child->getStringAttribute ("id"));
    return ids;
}

// A schema 2 document with the given root attributes and (id, value) children.
juce::String document (const juce::String& rootAttributes, std::initializer_list<std::pair<const char*, const char*>> children)
{
    // The pieces are joined without escaping, so attributes and values must already be valid
    // inside XML.
    juce::String xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <VELMORAFX_STATE " + rootAttributes + ">";
    for (auto [id, value] : children)
        xml << "<PARAM id=\"" << id << "\" value=\"" << value << "\"/>";
    return xml + "</VELMORAFX_STATE>";
}

// A processor whose every setting differs from a new one's, so that any partial load shows.
void makeDistinct (VelmoraFXProcessor& p)
{
    // The program goes first because it brings parameter values of its own, which could overwrite
    // the ones set below.
    p.setCurrentProgram (7);
    setPlain (p, "delay1Ms", 1234);
    setPlain (p, "decay", 3.217f);
    setPlain (p, "level4", 160);
    setPlain (p, "insert5", 1);
    // Two flags go off while delay1Modern is left alone, so a restore that mixed the flags up or
    // set all of them alike would show.
    p.filterModern = false;
    p.delay2Modern = false;
}
} // namespace

TEST (SavedState, NewProcessorWritesTheDocumentedLayout)
{
    VelmoraFXProcessor p;
    const auto b = saved (p);
    const auto* bytes = static_cast<const unsigned char*> (b.getData());
    // The frame alone takes nine bytes: four of magic, four of length and a closing zero. The test
    // stops here if there is no text, since the reads below index into the block.
    ASSERT_GT (b.getSize(), 9u);
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) bytes, 4), "VC2!");
    // The stored length counts the text only, so 1000 bytes of text make a block of 1009.
    EXPECT_EQ (storedLength (b) + 9, b.getSize());
    EXPECT_EQ (bytes[b.getSize() - 1], 0);

    const auto text = textOf (b);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <VELMORAFX_STATE schema=\"2\" "));
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));
    EXPECT_EQ (text.indexOfChar (0), -1);

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    juce::StringArray attributes;
    for (int i = 0; i < xml->getNumAttributes(); ++i)
        attributes.add (xml->getAttributeName (i) + "=" + xml->getAttributeValue (i));
    // Compares names, values and order in one string, so moving an attribute also fails.
    EXPECT_EQ (attributes.joinIntoString (" "), "schema=2 filterModern=1 delay1Modern=1 delay2Modern=1 program=0");

    const auto ids = childIds (b);
    // With the count equal here and each parameter's id found below, no id can be missing,
    // repeated or unknown.
    ASSERT_EQ (ids.size(), param::count);
    std::vector<std::string> sorted;
    for (const auto& id : ids)
        sorted.push_back (id.toStdString());
    EXPECT_TRUE (std::is_sorted (sorted.begin(), sorted.end()));
    for (int i = 0; i < param::count; ++i)
        EXPECT_TRUE (ids.contains (param::id ((param::Index) i))) << i;
    for (auto* child : xml->getChildIterator())
        EXPECT_EQ (child->getTagName(), "PARAM");
}

TEST (SavedState, RestoringReproducesEveryParameterFlagAndTheProgram)
{
    VelmoraFXProcessor a, b;
    makeDistinct (a);
    const auto bytes = saved (a);
    load (b, bytes);

    for (int i = 0; i < param::count; ++i)
        EXPECT_EQ (b.value ((param::Index) i), a.value ((param::Index) i)) << param::id ((param::Index) i);
    EXPECT_FALSE (b.filterModern);
    EXPECT_TRUE (b.delay1Modern);
    EXPECT_FALSE (b.delay2Modern);
    EXPECT_EQ (b.getCurrentProgram(), 7);
    // The flag must be down again once the load has returned.
    EXPECT_FALSE (b.restoringState);
    // Saving again must give the same bytes, which also covers child order and root attributes
    // that the checks above do not compare.
    EXPECT_EQ (saved (b), bytes);
}

TEST (SavedState, AStateFailingAnyCheckChangesNothing)
{
    VelmoraFXProcessor source;
    source.setCurrentProgram (12);
    const auto good = saved (source);
    const auto text = textOf (good);
    // The check guards the case itself: if the text to replace were absent, the state would be
    // wrapped unedited and would load. The replacement applies to every occurrence, so renaming
    // the root changes its opening and closing tags together and the document stays well formed.
    auto edited = [&text] (const char* from, const char* to) {
        EXPECT_TRUE (text.contains (from)) << from;
        return wrap (text.replace (from, to));
    };
    // Replaces only what stands between the quotes after value=, from the end of the prefix up to
    // the next quote. The rest of the document stays as saved.
    auto withValue = [&text] (const juce::String& id, const char* value) {
        const auto prefix = "id=\"" + id + "\" value=\"";
        const int start = text.indexOf (prefix);
        EXPECT_GE (start, 0) << id;
        const int valueStart = start + prefix.length();
        return wrap (text.replaceSection (valueStart, text.indexOfChar (valueStart, '"') - valueStart, value));
    };
    // Overwrites one byte of a copy: position 3 turns the magic VC2! into VC2?.
    auto bytes = [&good] (size_t at, unsigned char v) {
        auto b = good;
        b[at] = (char) v;
        return b;
    };
    // Writes the length into bytes 4 to 7, lowest byte first. 0xfffffff0 becomes f0 ff ff ff,
    // which is -16 when read as a signed 32-bit number.
    auto withLength = [&good] (juce::uint32 length) {
        auto b = good;
        for (size_t i = 0; i < 4; ++i)
            b[4 + i] = (char) ((length >> (8 * i)) & 0xffu);
        return b;
    };

    // The cases go from the frame, through the document's structure, to single values. A parameter
    // value out of range refuses the whole state and is not limited, unlike the program index. The
    // value 1e39 is a valid double but lies above the largest float, about 3.4e38. Ids must match
    // in case as well.
    const struct
    {
        const char* what;
        juce::MemoryBlock state;
    } cases[] = {
        { "empty", {} },
        { "eight bytes", juce::MemoryBlock (good.getData(), 8) },
        { "wrong magic", bytes (3, '?') },
        { "length 0", withLength (0) },
        { "negative length", withLength (0xfffffff0u) },
        { "not XML", wrap ("VELMORAFX_STATE schema=2") },
        { "foreign root", edited ("VELMORAFX_STATE", "OTHER_STATE") },
        { "schema 0", edited ("schema=\"2\"", "schema=\"0\"") },
        { "schema 3", edited ("schema=\"2\"", "schema=\"3\"") },
        { "schema missing", edited ("schema=\"2\"", "scheme=\"2\"") },
        { "unknown id", edited ("<PARAM id=\"drive\"", "<PARAM id=\"wobble\" value=\"1\"/><PARAM id=\"drive\"") },
        { "id in another case", edited ("id=\"drive\"", "id=\"Drive\"") },
        { "child without id", edited ("<PARAM id=\"drive\"", "<NOTE/><PARAM id=\"drive\"") },
        { "instruction inside the document", edited ("<PARAM id=\"drive\"", "<?pi?> <PARAM id=\"drive\"") },
        { "nested beyond any state", edited ("<PARAM id=\"drive\"", (juce::String::repeatedString ("<a>", 100000)
                                                                       + "<PARAM id=\"drive\"").toRawUTF8()) },
        { "drive 150", withValue ("drive", "150") },
        { "decay 0.2", withValue ("decay", "0.2") },
        { "mix below range", withValue ("mix", "-0.001") },
        { "not a number", withValue ("mix", "nan") },
        { "infinite", withValue ("mix", "-inf") },
        { "beyond single precision", withValue ("lpf", "1e39") },
    };

    VelmoraFXProcessor p;
    // The target sits at program 7 with changed values while the good state holds program 12, so
    // even a partly applied load would alter the saved bytes.
    makeDistinct (p);
    const auto before = saved (p);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        load (p, c.state);
        // The same processor serves all the cases, so each one is measured against the one
        // snapshot taken before the loop.
        EXPECT_EQ (saved (p), before);
        EXPECT_FALSE (p.restoringState);
    }

    // The unedited state does load, so the cases above are refused for what was changed in them.
    load (p, good);
    EXPECT_EQ (p.getCurrentProgram(), 12);
}

TEST (SavedState, ALengthBeyondTheDataReadsTheTextThatIsThere)
{
    VelmoraFXProcessor source;
    source.setCurrentProgram (4);
    const auto xml = textOf (saved (source));

    // The length claims 500 bytes more than the text has, so a reader has to stop at the end of
    // the data.
    auto noZero = wrap (xml, xml.getNumBytesAsUTF8() + 500);
    // Dropping the last byte removes the closing zero, so nothing but the end of the block marks
    // where the text stops.
    noZero.setSize (noZero.getSize() - 1);
    for (const auto& state : { wrap (xml, xml.getNumBytesAsUTF8() + 500), noZero })
    {
        VelmoraFXProcessor p;
        load (p, state);
        EXPECT_EQ (p.getCurrentProgram(), 4);
        // Decay shows that the parameters were read as well as the root's program attribute.
        EXPECT_FLOAT_EQ (p.value (param::decay), 4.4f);
    }
}

TEST (SavedState, SchemaOneStatesConvertTheirDelaysAndStayInTheOlderGeneration)
{
    struct Row
    {
        param::Index id;
        float expected;
    };
    // Each fixture lists the values expected after conversion, not the full parameter set. The two
    // delays are listed separately because they can convert differently: in the first fixture both
    // end at 120 ms, but with flavors 2 and 0 and feedback 8 and 25.
    const struct
    {
        const char* file;
        int program;
        std::vector<Row> rows;
    } fixtures[] = {
        { "schema1-short-dark.velmorafx", 5,
          { { param::delay1Flavor, 2 }, { param::delay1Legacy, 0 }, { param::delay1Mode, 1 }, { param::delay1Ms, 120 },
            { param::delay1Division, 3 }, { param::delay1Feel, 0 }, { param::delay1Spatial, 1 },
            { param::delay1Feedback, 8 }, { param::delay1Feed, 100 },
            { param::delay2Flavor, 0 }, { param::delay2Legacy, 1 }, { param::delay2Mode, 1 }, { param::delay2Ms, 120 },
            { param::delay2Division, 3 }, { param::delay2Feel, 0 }, { param::delay2Spatial, 0 },
            { param::delay2Feedback, 25 }, { param::delay2Feed, 100 },
            { param::drive, 60 }, { param::on0, 1 }, { param::doubleLeftMs, 23 }, { param::doubleRightMs, 28 },
            { param::level3, 100 }, { param::insert0, 0 }, { param::filterHP, 20 }, { param::delay1Tone, 50 } } },
        { "schema1-long-bright.velmorafx", 9,
          { { param::delay1Flavor, 0 }, { param::delay1Legacy, 1 }, { param::delay1Mode, 0 }, { param::delay1Ms, 60 },
            { param::delay1Division, 1 }, { param::delay1Feel, 2 }, { param::delay1Spatial, 0 },
            { param::delay1Feedback, 30 }, { param::delay1Feed, 100 },
            { param::delay2Flavor, 1 }, { param::delay2Legacy, 0 }, { param::delay2Mode, 1 }, { param::delay2Ms, 60 },
            { param::delay2Division, 5 }, { param::delay2Feel, 1 }, { param::delay2Spatial, 0 },
            { param::delay2Feedback, 60 }, { param::delay2Feed, 40 },
            { param::doubleLeftMs, 30 }, { param::doubleRightMs, 28 }, { param::level3, 150 } } },
    };

    for (const auto& f : fixtures)
    {
        SCOPED_TRACE (f.file);
        VelmoraFXProcessor p;
        makeDistinct (p);
        // makeDistinct() has just switched this flag off; it goes on again so that the load itself
        // must clear it.
        p.filterModern = true;
        load (p, fixture (f.file));
        for (const auto& r : f.rows)
            EXPECT_FLOAT_EQ (p.value (r.id), r.expected) << param::id (r.id);
        EXPECT_FALSE (p.delay1Modern);
        EXPECT_FALSE (p.delay2Modern);
        EXPECT_FALSE (p.filterModern); // no edge-filter controls in the state, whatever its root says
        EXPECT_EQ (p.getCurrentProgram(), f.program);

        // Saved again, it is a schema 2 state that keeps both delays on their older controls and loads
        // as it stands, with a value for every parameter the restore added.
        const auto again = saved (p);
        const auto xml = juce::parseXML (textOf (again));
        EXPECT_EQ (xml->getStringAttribute ("schema"), "2");
        EXPECT_EQ (xml->getStringAttribute ("delay1Modern"), "0");
        EXPECT_EQ (xml->getStringAttribute ("delay2Modern"), "0");
        VelmoraFXProcessor q;
        // Program 3 differs from the 5 and 9 of the fixtures, so q cannot agree with p unless the
        // load took effect.
        q.setCurrentProgram (3);
        load (q, again);
        EXPECT_EQ (q.getCurrentProgram(), f.program);
        // Covers the parameters the fixture lacked too: p's save must carry the values the restore
        // filled in, or q would differ.
        for (int i = 0; i < param::count; ++i)
            EXPECT_EQ (q.value ((param::Index) i), p.value ((param::Index) i)) << param::id ((param::Index) i);
        EXPECT_FALSE (q.delay1Modern || q.delay2Modern || q.filterModern);
    }
}

TEST (SavedState, RestoredChildrenKeepTheDocumentOrderWithAddedOnesAfter)
{
    VelmoraFXProcessor p;
    load (p, fixture ("schema1-short-dark.velmorafx"));
    // The expected order is built in stages: this head, nine ids for each delay from delay1Flavor
    // to delay2Feed, a second fixed group, and then the remaining parameters.
    juce::StringArray expected { "on0", "shortNote", "shortTone", "slap", "longNote", "longTone", "doubleMode", "drive" };
    for (int n = 1; n <= 2; ++n)
        for (auto member : { "Flavor", "Legacy", "Mode", "Ms", "Division", "Feel", "Spatial", "Feedback", "Feed" })
            expected.add ("delay" + juce::String (n) + member);
    expected.addArray ({ "level0", "level1", "level2", "level3", "level4", "level5", "insert0", "insert1", "insert2",
                         "insert5", "doubleLeftMs", "doubleRightMs", "filterHP", "filterLP", "filterHPRes",
                         "filterLPRes", "filterHPSlope", "filterLPSlope", "delay1Tone", "delay2Tone" });
    // Whatever is not listed above goes last, sorted by id. A new processor sorts its whole list,
    // so here only the tail follows that rule.
    std::vector<std::string> rest;
    for (int i = 0; i < param::count; ++i)
        if (! expected.contains (param::id ((param::Index) i)))
            rest.push_back (param::id ((param::Index) i));
    std::sort (rest.begin(), rest.end());
    for (const auto& id : rest)
        expected.add (id);

    EXPECT_EQ (childIds (saved (p)).joinIntoString (" "), expected.joinIntoString (" "));
    const auto root = juce::parseXML (textOf (saved (p)));
    EXPECT_EQ (root->getAttributeName (0), "schema");
    // The program comes right after the schema here, while a new processor writes it last; the
    // root's attribute order must survive the load as well.
    EXPECT_EQ (root->getAttributeName (1), "program");
}

TEST (SavedState, MissingDoublerAndFilterChildrenFollowTheStateAge)
{
    // A missing voice time is filled in from the character, each side on its own: character 1 with
    // only a left time of 12 keeps 12 and gets 28 on the right. Without a character the times are
    // 16 and 21. The filter counts as current only when a filter child is present and the flag
    // does not say off. An absent flag counts as on, and " Yes " is accepted despite its spaces
    // and capital.
    const struct
    {
        const char* what;
        juce::String xml;
        float left, right;
        bool filterModern;
    } cases[] = {
        { "chorus without voice times", document ("schema=\"2\"", { { "doubleMode", "2" }, { "filterHP", "300" } }), 23, 28, true },
        { "tight without voice times", document ("schema=\"2\"", { { "doubleMode", "0" } }), 16, 21, false },
        { "wide without the right voice", document ("schema=\"2\"", { { "doubleMode", "1" }, { "doubleLeftMs", "12" } }), 12, 28, false },
        { "voice times kept whatever the character",
          document ("schema=\"2\"", { { "doubleMode", "2" }, { "doubleLeftMs", "40" }, { "doubleRightMs", "45" } }), 40, 45, false },
        { "filter flag set but no filter child", document ("schema=\"2\" filterModern=\"1\"", {}), 16, 21, false },
        { "filter child, flag absent", document ("schema=\"2\"", { { "filterHP", "300" } }), 16, 21, true },
        { "filter child, flag off", document ("schema=\"2\" filterModern=\"0\"", { { "filterHP", "300" } }), 16, 21, false },
        { "filter child, flag yes", document ("schema=\"2\" filterModern=\" Yes \"", { { "filterHP", "300" } }), 16, 21, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        VelmoraFXProcessor p;
        // Starts from the opposite of the expected flag, so a load that left it untouched would
        // fail.
        p.filterModern = ! c.filterModern;
        load (p, wrap (c.xml));
        EXPECT_FLOAT_EQ (p.value (param::doubleLeftMs), c.left);
        EXPECT_FLOAT_EQ (p.value (param::doubleRightMs), c.right);
        EXPECT_EQ (p.filterModern.load(), c.filterModern);
        // None of these documents carries a delay flag, and in schema 2 that must leave both
        // delays on their current controls.
        EXPECT_TRUE (p.delay1Modern);
        EXPECT_TRUE (p.delay2Modern);
    }
}

TEST (SavedState, TheProgramIndexIsLimitedNotRejected)
{
    // Valid indexes run from 0 to 22; others move to the nearer end, so 40 gives 22 and -3 gives
    // 0. A number too large for 32 bits must still end at 22 and not wrap round to something else.
    // A missing attribute means program 0.
    const struct
    {
        const char* attribute;
        int program;
    } cases[] = { { "program=\"40\"", 22 }, { "program=\"-3\"", 0 }, { "program=\"7\"", 7 }, { "", 0 },
                  { "program=\"99999999999999\"", 22 }, { "program=\"-2147483648\"", 0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.attribute);
        VelmoraFXProcessor p;
        // No case expects 3, so a state that was refused would be noticed.
        p.setCurrentProgram (3);
        load (p, wrap (document (juce::String ("schema=\"2\" ") + c.attribute, {})));
        EXPECT_EQ (p.getCurrentProgram(), c.program);
    }
}
