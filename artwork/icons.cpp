#include "artwork/icons.h"

#include <QLatin1StringView>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>

// Registers the SVG files compiled into this static library. The macro must
// stand outside any namespace; calling it also makes the linker keep the
// resource's object file, which nothing else refers to.
static void registerArtworkResource() { Q_INIT_RESOURCE(artwork); }

namespace velmora {

namespace {

void ensureResource()
{
    static const bool registered = (registerArtworkResource(), true);
    Q_UNUSED(registered);
}

// A picture of artwork/icons/ by its file name without ".svg". QIcon draws
// SVG files through Qt Svg's icon engine, at any size without blurring.
QIcon svgIcon(const char *name)
{
    ensureResource();
    return QIcon(QStringLiteral(":/artwork/icons/%1.svg").arg(QLatin1StringView(name)));
}

// One of a numbered series of pictures, "<prefix><number>.svg", numbered
// from 0 to count - 1; a null icon for any other number.
QIcon numberedIcon(const char *prefix, int number, int count)
{
    if (number < 0 || number >= count)
        return {};
    const QByteArray name = QByteArray(prefix) + QByteArray::number(number);
    return svgIcon(name.constData());
}

const char *actionFile(ActionIcon which)
{
    switch (which) {
    case ActionIcon::New:
        return "new";
    case ActionIcon::Open:
        return "open";
    case ActionIcon::Save:
        return "save";
    case ActionIcon::AddSelector:
        return "add-selector";
    case ActionIcon::EditSource:
        return "edit-source";
    case ActionIcon::AutoHide:
        return "auto-hide";
    case ActionIcon::TextWizard:
        return "text-wizard";
    case ActionIcon::BorderWizard:
        return "border-wizard";
    case ActionIcon::ScrollWizard:
        return "scroll-wizard";
    case ActionIcon::FilterWizard:
        return "filter-wizard";
    case ActionIcon::VisualWizard:
        return "visual-wizard";
    case ActionIcon::Template:
        return "template";
    case ActionIcon::Validate:
        return "validate";
    case ActionIcon::Browsers:
        return "browsers";
    case ActionIcon::Layout1:
        return "layout-1";
    case ActionIcon::Layout2:
        return "layout-2";
    case ActionIcon::Options:
        return "options";
    case ActionIcon::Help:
        return "help";
    case ActionIcon::Reference:
        return "reference";
    case ActionIcon::Compatibility:
        return "compatibility";
    }
    return "bullet";
}

const char *gridFile(int number)
{
    switch (number) {
    case 1:
        return "keyword-list";
    case 2:
        return "colour";
    case 3:
        return "picture";
    case 4:
        return "size";
    case 5:
        return "rectangle";
    case 6:
        return "font";
    case 7:
        return "text";
    case 8:
        return "percentage";
    case 9:
        return "filter-wizard";
    case 15:
        return "border-wizard";
    case 30:
        return "multi-choice";
    case 11:
        return "group-standard";
    case 13:
        return "group-mozilla";
    case 14:
        return "group-explorer";
    case 19:
        return "group-opera";
    default:
        return "bullet";
    }
}

} // namespace

QIcon actionIcon(ActionIcon which) { return svgIcon(actionFile(which)); }

QIcon selectorKindIcon(int kind)
{
    switch (kind) {
    case 0:
        return svgIcon("kind-group");
    case 2:
        return svgIcon("kind-class");
    case 3:
        return svgIcon("kind-id");
    default:
        return svgIcon("kind-tag");
    }
}

QIcon gridIcon(int number) { return svgIcon(gridFile(number)); }

QIcon browserIcon(int number) { return numberedIcon("browser-", number, kBrowserIconCount); }

QIcon compatIcon(int index) { return numberedIcon("compat-", index, kCompatIconCount); }

QPixmap productLogo(int size)
{
    ensureResource();
    size = std::max(1, size);
    QSvgRenderer renderer(size < 40 ? QStringLiteral(":/artwork/logo/logo-small.svg")
                                    : QStringLiteral(":/artwork/logo/logo.svg"));
    QPixmap logo(size, size);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    renderer.render(&painter, QRectF(0, 0, size, size));
    return logo;
}

} // namespace velmora
