#pragma once
// The filter page's preview. The filters of a "filter" value are drawn only
// by an old browser; the preview shows what they do on a sample with
// today's CSS (filter functions, opacity, masks, transforms, gradients and a
// few inline SVG filters) while the value itself stays the filter text.
// Filters with no close equivalent (the transitions among them) show
// nothing.

#include "wizards/filtertext.h"

#include <QString>

namespace velmora {

// What the chain does to the sample, as CSS declarations for the sample
// element (each "property: value;", separated by a blank), and the inline
// SVG element with the filters they refer to ("" when none).
struct FilterLook {
    QString declarations;
    QString svg;
};
FilterLook filterLook(const FilterChain &chain);

// The whole preview page: the sample element (id "clase") with the look of
// the chain. Every text taken from the value is escaped, so no value can
// close the style element or open a tag.
QString filterPreviewPage(const FilterChain &chain);

} // namespace velmora
