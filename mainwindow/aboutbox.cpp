// Placeholder
#include "aboutbox.h"
namespace velmora {
TfrmAbout::TfrmAbout(const QString &, QWidget *parent) : QDialog(parent) {}
}
