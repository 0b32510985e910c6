#include "StateFormat.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "DoublerVoices.h"
#include "OlderDelays.h"
#include "Programs.h"
#include "StateKeys.h"

namespace velmorafx::state
{
namespace
{
constexpr std::uint32_t magic = 0x21324356; // "VC2!" read as a little-endian integer
constexpr int lengthOffset = 4, headerSize = 8;

void report (juce::String* problem, const juce::String& why)
{
    if (problem != nullptr)
        *problem = why;
}

std::optional<Decoded> reject (juce::String* problem, const juce::String& why)
{
    report (problem, why);
    return std::nullopt;
}

// Leading spaces, an optional minus and decimal digits, as integers are written in attributes; anything
// else ends the number, no digits read as 0. Saturates instead of wrapping, so hostile texts stay harmless.
int readInteger (const juce::String& text)
{
    const auto trimmed = text.trimStart(); // a new text when there was something to trim: it must outlive s
    auto s = trimmed.getCharPointer();
    const bool negative = *s == '-';
    if (negative)
        ++s;
    constexpr long long limit = (long long) std::numeric_limits<int>::max() + 1;
    long long v = 0;
    for (auto c = *s; c >= '0' && c <= '9'; c = *++s)
        v = std::min (v * 10 + (long long) (c - '0'), limit);
    return (int) (negative ? -v : std::min (v, limit - 1));
}

// A non-zero integer, "true" or "yes" is true; `absent` when the attribute is missing.
bool readFlag (const juce::ValueTree& root, const juce::Identifier& name, bool absent)
{
    if (! root.hasProperty (name))
        return absent;
    const auto text = root[name].toString();
    return readInteger (text) != 0 || text.trim().equalsIgnoreCase ("true") || text.trim().equalsIgnoreCase ("yes");
}

// A stored number narrowed to single precision; numbers too large for a float become infinite rather
// than undefined.
float narrow (double v) noexcept
{
    constexpr auto infinity = std::numeric_limits<float>::infinity();
    if (std::abs (v) > (double) std::numeric_limits<float>::max())
        return v < 0.0 ? -infinity : infinity;
    return (float) v;
}

// Far more elements than any state holds (one per parameter under the root).
constexpr int mostMarkup = 1024;

// The framework's XML reader goes one call deeper per nesting level, so a crafted preset nested deeply
// enough would overflow the stack; and it never finishes on a processing instruction followed by text
// inside an element. No state comes near either, so such texts are refused before they are parsed:
// more '<' than `mostMarkup` bounds the nesting, and an instruction may only stand before the root,
// which starts at the first '<' that opens neither an instruction nor a declaration or comment.
const char* unreadable (const juce::String& document)
{
    int markup = 0;
    for (auto c = document.getCharPointer(); ! c.isEmpty(); ++c)
        if (*c == '<' && ++markup > mostMarkup)
            return "the text holds more elements than any state";
    for (int start = document.indexOfChar ('<'); start >= 0; start = document.indexOfChar (start + 1, '<'))
        if (const auto next = document[start + 1]; next != '?' && next != '!')
            return document.indexOf (start, "<?") >= 0 ? "the text holds an instruction inside the document" : nullptr;
    return nullptr;
}

// The framework's number reader adds up an exponent's digits in an int, which overflows past nine of
// them. Any exponent of more than four digits already gives 0 or infinity, so its digits are cut to
// "9999" first: the value read is the same, without the overflow a hostile text would cause.
juce::String withBoundedExponents (const juce::String& text)
{
    constexpr int mostDigits = 4;
    juce::String bounded;
    auto c = text.getCharPointer();
    while (! c.isEmpty())
    {
        const auto ch = c.getAndAdvance();
        bounded += ch;
        if (ch != 'e' && ch != 'E')
            continue;
        if (*c == '-' || *c == '+')
            bounded += c.getAndAdvance();
        while (*c == '0')
            ++c;
        int digits = 0;
        juce::String exponent;
        for (; c.isDigit(); ++c)
            if (++digits <= mostDigits)
                exponent += *c;
        bounded += digits > mostDigits ? juce::String ("9999") : (digits == 0 ? juce::String ("0") : exponent);
    }
    return bounded;
}

float childValue (const juce::ValueTree& child)
{
    const auto& value = child[key::value];
    return narrow (value.isString() ? withBoundedExponents (value.toString()).getDoubleValue() : (double) value);
}

// Reads and writes parameter values of the incoming tree by id: the first child with that id counts.
struct IncomingValues
{
    juce::ValueTree& root;
    const juce::AudioProcessorValueTreeState& parameters;

    juce::ValueTree childFor (param::Index index) const { return root.getChildWithProperty (key::id, param::id (index)); }
    bool has (param::Index index) const { return childFor (index).isValid(); }

    float operator() (param::Index index) const
    {
        if (const auto child = childFor (index); child.isValid())
            return childValue (child);
        const auto* parameter = parameters.getParameter (param::id (index));
        return parameter->convertFrom0to1 (parameter->getDefaultValue());
    }

    void set (param::Index index, double v)
    {
        if (auto child = childFor (index); child.isValid())
            child.setProperty (key::value, v, nullptr);
        else
            root.appendChild (juce::ValueTree (key::parameter, { { key::id, param::id (index) }, { key::value, v } }), nullptr);
    }

    void keep (param::Index index) { set (index, operator() (index)); }
};

// States written before the current delay controls carry their delays in the older group only.
void convertOlderDelays (IncomingValues& values)
{
    constexpr DelayMember order[] = { delayFlavor, delayLegacy, delayMode,    delayMs,      delayDivision,
                                      delayFeel,   delaySpatial, delayFeedback, delayFeed };
    for (int n = 1; n <= 2; ++n)
    {
        const auto d = familyFromOlder (n, values);
        for (auto member : order)
            values.set (delayParameter (n, member), d[member]);
    }
}
} // namespace

std::unique_ptr<juce::XmlElement> readXml (const void* data, int sizeInBytes, juce::String* problem)
{
    auto refuse = [problem] (const juce::String& why) {
        report (problem, why);
        return std::unique_ptr<juce::XmlElement>();
    };
    if (data == nullptr || sizeInBytes < headerSize + 1)
        return refuse ("too short to be a saved state");
    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != magic)
        return refuse ("not a saved state (no \"VC2!\" at the start)");
    const auto storedLength = (std::int32_t) juce::ByteOrder::littleEndianInt (bytes + lengthOffset);
    if (storedLength < 1)
        return refuse ("the stored text length is " + juce::String (storedLength));

    const auto* text = bytes + headerSize;
    const auto available = (size_t) std::min (storedLength, sizeInBytes - headerSize);
    const auto* end = static_cast<const char*> (std::memchr (text, 0, available));
    const auto length = end != nullptr ? (size_t) (end - text) : available;
    if (! juce::CharPointer_UTF8::isValidString (text, (int) length))
        return refuse ("the text is not UTF-8");
    const juce::String document (juce::CharPointer_UTF8 (text), juce::CharPointer_UTF8 (text + length));
    if (const auto* why = unreadable (document))
        return refuse (why);
    auto xml = juce::parseXML (document);
    if (xml == nullptr)
        return refuse ("the text is not XML");
    return xml;
}

std::optional<Decoded> decode (const void* data, int sizeInBytes, const juce::AudioProcessorValueTreeState& parameters,
                               juce::String* problem)
{
    const auto xml = readXml (data, sizeInBytes, problem);
    if (xml == nullptr)
        return std::nullopt;
    if (! xml->getTagName().equalsIgnoreCase (key::root.toString()))
        return reject (problem, "the document is a <" + xml->getTagName() + ">, not a VelmoraFX state");

    Decoded result;
    auto& root = result.tree;
    root = juce::ValueTree::fromXml (*xml);
    result.storedSchema = root.hasProperty (key::schema) ? readInteger (root[key::schema].toString()) : 0;
    if (result.storedSchema != 1 && result.storedSchema != 2)
        return reject (problem, "schema " + juce::String (result.storedSchema) + " is not one this version reads");

    // Values are never clamped: one value that does not fit rejects the whole state.
    for (const auto& child : root)
    {
        const auto id = child[key::id].toString();
        const auto* parameter = parameters.getParameter (id);
        if (parameter == nullptr)
            return reject (problem, "unknown parameter id \"" + id + "\"");
        const float v = childValue (child);
        const auto& range = parameter->getNormalisableRange();
        if (! std::isfinite (v) || v < range.start || v > range.end)
            return reject (problem, id + " = " + child[key::value].toString() + " is outside " + juce::String (range.start)
                                               + " .. " + juce::String (range.end));
    }

    IncomingValues values { root, parameters };
    if (result.storedSchema == 1)
        convertOlderDelays (values);

    // Module levels and insert switches came later; older states play at unity level, in return use.
    for (int m = 0; m < numModules; ++m)
        values.keep (param::levelOf (m));
    for (int m = 0; m < numModules; ++m)
        if (moduleRow (m).insertSwitch)
            values.keep (param::insertOf (m));

    // Doubler voice times came with the current controls; before them the character fixed the voices.
    const bool hadLeft = values.has (param::doubleLeftMs), hadRight = values.has (param::doubleRightMs);
    // The character as the parameter will read it, rounded to its nearest choice.
    const auto voices = doublerVoicesFor ((int) std::lround (values (param::doubleMode)));
    if (! hadLeft)
        values.set (param::doubleLeftMs, voices.left);
    if (! hadRight)
        values.set (param::doubleRightMs, voices.right);

    // Without the edge filter's controls the state predates them, and its filter keeps the older sound.
    const bool hadFilter = values.has (param::filterHP);
    for (auto index : { param::filterHP, param::filterLP, param::filterHPRes, param::filterLPRes, param::filterHPSlope,
                        param::filterLPSlope, param::delay1Tone, param::delay2Tone })
        values.keep (index);

    root.setProperty (key::schema, currentSchema, nullptr);
    result.program = root.hasProperty (key::program)
                         ? juce::jlimit (0, programCount - 1, readInteger (root[key::program].toString()))
                         : 0;
    const bool current = result.storedSchema == currentSchema;
    result.delay1Modern = current && readFlag (root, key::delay1Modern, true);
    result.delay2Modern = current && readFlag (root, key::delay2Modern, true);
    result.filterModern = hadFilter && readFlag (root, key::filterModern, true);
    return result;
}

void encode (const juce::ValueTree& root, juce::MemoryBlock& destData)
{
    const auto xml = root.createXml();
    destData.reset();
    {
        juce::MemoryOutputStream out (destData, false);
        out.writeInt ((int) magic);
        out.writeInt (0); // the length, filled in below once the text is written
        xml->writeTo (out, juce::XmlElement::TextFormat().singleLine());
        out.writeByte (0);
    }
    const auto length = (std::uint32_t) destData.getSize() - headerSize - 1;
    for (int i = 0; i < 4; ++i)
        destData[lengthOffset + i] = (char) ((length >> (8 * i)) & 0xffu);
}
} // namespace velmorafx::state
