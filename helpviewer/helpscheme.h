#pragma once
// The help viewer's URL scheme ("velmora-help://<file>/<path>"), which the
// browser must know before the application object exists: registered by the
// editor's main() and by the browser tests' main(), apart from the viewer
// so that they need none of its widgets.

namespace velmora {

void registerHelpScheme();

} // namespace velmora
