// Placeholder
#include "splashform.h"
#include <QLabel>
namespace velmora {
SplashForm::SplashForm(const QString &, QWidget *parent) : QWidget(parent) { m_subtitle = new QLabel(this); }
void SplashForm::setSubtitle(const QString &t) { m_subtitle->setText(t); }
QString SplashForm::subtitle() const { return m_subtitle->text(); }
void SplashForm::showNow() { show(); }
}
