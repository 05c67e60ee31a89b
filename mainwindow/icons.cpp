// Placeholder until the artwork is drawn.
#include "icons.h"
namespace velmora {
QIcon actionIcon(ActionIcon) { return {}; }
QIcon selectorKindIcon(int) { return {}; }
QIcon gridIcon(int) { return {}; }
QPixmap productLogo(int size) { QPixmap p(size, size); p.fill(Qt::darkCyan); return p; }
}
