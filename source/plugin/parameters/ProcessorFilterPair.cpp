#include "Processor.h"

#include <algorithm>

#include "FlexDSP.h"

float VelmoraFXProcessor::filterEdgeInPair (velmorafx::param::Index edge, float plainValue) const
{
    using namespace velmorafx;
    const bool highPass = edge == param::filterHP;
    if (! (highPass || edge == param::filterLP))
        return plainValue;

    // The edges move in whole hertz: where the nearest step lies past the limit, the one before it
    // is taken, so the pair's ratio holds exactly.
    const auto& range = state.getParameter (param::id (edge))->getNormalisableRange();
    const auto ratio = (float) FlexDSP::edgeRatio;
    const float limit = highPass ? value (param::filterLP) / ratio : value (param::filterHP) * ratio;
    float v = range.snapToLegalValue (highPass ? std::min (plainValue, limit) : std::max (plainValue, limit));
    if (highPass && v > limit)
        v = range.snapToLegalValue (v - range.interval);
    if (! highPass && v < limit)
        v = range.snapToLegalValue (v + range.interval);
    return v;
}
