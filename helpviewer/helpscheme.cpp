#include "helpviewer/helpscheme.h"

#include "helpviewer/chmfile.h"

#include <QWebEngineUrlScheme>

namespace velmora {

void registerHelpScheme()
{
    // Addresses with a host (the file) and a path, so that relative links
    // and anchors inside a help file resolve as on a web site; secure, so
    // that its pages count as a secure context; no local file access.
    QWebEngineUrlScheme scheme(kHelpScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setDefaultPort(QWebEngineUrlScheme::PortUnspecified);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
}

} // namespace velmora
