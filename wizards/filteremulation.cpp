#include "wizards/filteremulation.h"
namespace velmora {
FilterLook filterLook(const FilterChain &) { return {}; }
QString filterPreviewPage(const FilterChain &chain) { return filterChainText(chain); }
}
