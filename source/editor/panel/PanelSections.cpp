#include "PanelSections.h"

#include "ModuleTable.h"
#include "PanelGeometry.h"

namespace panel
{
Section sectionOf (velmorafx::param::Index index) noexcept
{
    using namespace velmorafx::param;
    if (const int module = moduleOf (index); module >= 0)
        return moduleSection (module);
    return index >= patch && index <= edge6 ? Section::patchBay : Section::output;
}

velmorafx::param::Index moduleOn (int module) noexcept { return velmorafx::param::onOf (module); }

velmorafx::param::Index moduleAmount (int module) noexcept { return velmorafx::param::amountOf (module); }

velmorafx::param::Index moduleLevel (int module) noexcept { return velmorafx::param::levelOf (module); }

std::optional<velmorafx::param::Index> moduleInsert (int module) noexcept
{
    if (module < 0 || module >= velmorafx::numModules || ! velmorafx::moduleRow (module).insertSwitch)
        return std::nullopt;
    return velmorafx::param::insertOf (module);
}

const char* sectionName (Section section) noexcept
{
    if ((int) section < velmorafx::numModules)
        return velmorafx::moduleRow ((int) section).name;
    return section == Section::patchBay ? "Patch bay" : "Output section";
}

juce::Rectangle<float> sectionBox (Section section) noexcept
{
    // The faceplates span image y 300 … 990, the patch bay lies under them, the output section under it.
    constexpr float faceplateTop = 300.0f, patchBayTop = 990.0f, outputTop = 1250.0f;
    if (section == Section::patchBay)
        return { 0.0f, patchBayTop, (float) imageWidth, outputTop - patchBayTop };
    if (section == Section::output)
        return { 0.0f, outputTop, (float) imageWidth, (float) imageHeight - outputTop };
    int column = 0;
    while (columnModule (column) != (int) section)
        ++column;
    const float left = toImageX (columnX (column) - columnHalfWidth), right = toImageX (columnX (column) + columnHalfWidth);
    return { left, faceplateTop, right - left, patchBayTop - faceplateTop };
}
} // namespace panel
