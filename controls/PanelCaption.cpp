// SPDX-License-Identifier: MIT
#include "PanelCaption.h"

#include "CaptionAccessible.h"

#include <QLabel>
#include <QPainter>

namespace {

constexpr int BandHeight = 23;
constexpr int LabelLeft = 4;

QFont captionFont()
{
    return QFont(QStringLiteral("Tahoma"), 8, QFont::Bold);
}

// "&x" marks x as the access key and "&&" stands for "&". QLabel only
// interprets the marks when it has a buddy, so without one they are taken out
// here.
QString withoutAccessMarks(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Skips the mark and copies whatever follows it, so "&File" gives "File" and "R&&D" gives
        // "R&D". A single "&" at the very end marks nothing and is kept.
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

} // namespace

TPanelCaption::TPanelCaption(QWidget *parent) : QFrame(parent), FLabel(new QLabel(this))
{
    // Captions are text, never markup: "<i>x</i>" shows as typed.
    FLabel->setTextFormat(Qt::PlainText);
    resize(width(), BandHeight);
    dropFrame();
    setFont(captionFont());
    UpdateLabel();
    installCaptionAccessibility();
}

QString TPanelCaption::shownCaption() const
{
    return withoutAccessMarks(FCaptionText);
}

void TPanelCaption::setCaptionText(const QString &text)
{
    FCaptionText = text;
    UpdateLabel();
}

void TPanelCaption::setFocusControl(QWidget *control)
{
    FFocusControl = control;
    UpdateLabel();
}

void TPanelCaption::paintEvent(QPaintEvent *event)
{
    {
        // The inner block ends this painter before QFrame::paintEvent() opens its own, as a widget
        // takes one active painter at a time.
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
    }
    QFrame::paintEvent(event);
}

void TPanelCaption::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    dropFrame();
    UpdateLabel();
}

void TPanelCaption::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    dropFrame();
    UpdateLabel();
}

void TPanelCaption::dropFrame()
{
    // Each setter runs only on a difference, so a band that is already plain is left alone on
    // every show and resize.
    if (frameStyle() != (QFrame::NoFrame | QFrame::Plain))
        setFrameStyle(QFrame::NoFrame | QFrame::Plain);
    if (lineWidth() != 0)
        setLineWidth(0);
    if (midLineWidth() != 0)
        setMidLineWidth(0);
}

void TPanelCaption::UpdateLabel()
{
    FLabel->setFont(captionFont());
    QPalette white = FLabel->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    FLabel->setPalette(white);

    // FFocusControl is a QPointer and turns null once its widget is destroyed; the next run then
    // clears the buddy and strips the marks.
    if (FLabel->buddy() != FFocusControl)
        FLabel->setBuddy(FFocusControl);
    FLabel->setText(FFocusControl ? FCaptionText : withoutAccessMarks(FCaptionText));
    FLabel->setVisible(!FCaptionText.isEmpty());
    FLabel->adjustSize();
    // Needs the size just set by adjustSize(). Both halves round down: a band of 23 and a label of
    // 13 give 11 - 6 = 5.
    FLabel->move(LabelLeft, height() / 2 - FLabel->height() / 2);
}
