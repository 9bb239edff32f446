/*
 * Creates the bevel as an etched horizontal static line with its settings' bounds and alignment,
 * always visible.
 */
#include "winui/bevel.h"

namespace winui {

void Bevel::create(Window &parent, const BevelSettings &s) {
    createWindow(parent, "STATIC", SS_ETCHEDHORZ, 0, s.bounds, s.align, true);
}

} // namespace winui
