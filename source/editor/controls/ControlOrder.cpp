#include "ControlOrder.h"

#include <algorithm>
#include <cmath>

#include "InputRouter.h"
#include "ParameterControl.h"
#include "ValueReadout.h"

namespace controlorder
{
Place placeOf (const PanelControl& control, bool outputSection)
{
    const auto centre = control.imageArea().getCentre();
    const int row = (int) std::lround (centre.y / 24.0f);
    if (outputSection || centre.y > 1250.0f)
        return { 2, 0, row, centre.x };
    if (centre.y < 300.0f)
        return { 3, 0, row, centre.x };
    if (centre.y > 990.0f)
        return { 1, 0, row, centre.x };
    return { 0, panel::columnAt (centre.x), row, centre.x };
}
} // namespace controlorder

// The pointer's reach to the router; the controls into the layer in the panel's order, each wired.
void PanelControls::order (Built& built)
{
    std::sort (built.reach.begin(), built.reach.end());
    std::vector<PointerTarget*> reached;
    for (const auto& part : built.reach)
        reached.push_back (part.target);
    window.router.reach (std::move (reached));

    std::stable_sort (built.made.begin(), built.made.end(), [] (const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [place, control] : built.made)
    {
        control->setExplicitFocusOrder ((int) controls.size() + 1);
        control->onContextMenu = [this] (PanelControl& c) {
            window.contextMenu (c.imageArea().getCentre());
        };
        control->addKeyListener (&keyEdits);
        // Knobs, displays, mix strips and the filter handles' resonances show what a key did to
        // them in the read-out; a resonance as its handle.
        if (auto* valueControl = dynamic_cast<ValueControl*> (control.get()))
            valueControl->onKeyChange = [this, valueControl] (PanelControl&) {
                using namespace velmorafx::param;
                const auto index = (Param) valueControl->parameter().getParameterIndex();
                ValueReadout::Subject subject { index, valueControl->imageArea() };
                if (index == filterHPRes || index == filterLPRes)
                    subject = { index == filterHPRes ? filterHP : filterLP, valueControl->imageArea(), index };
                window.keyChange (subject);
            };
        layer.addAndMakeVisible (*control);
        controls.push_back (std::move (control));
    }
}
