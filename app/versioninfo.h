#pragma once

#include <QString>

namespace velmora {

// The editor's version and the versions of the libraries it runs on, one per
// line. Reading Chromium's version touches Qt WebEngine without starting it.
QString versionText();

} // namespace velmora
