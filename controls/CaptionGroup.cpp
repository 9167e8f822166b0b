// SPDX-License-Identifier: MIT
#include "CaptionGroup.h"

#include "CaptionAccessible.h"
#include "PanelCaption.h"

TCaptionGroup::TCaptionGroup(QWidget *parent) : QGroupBox(parent), FCaption(new TPanelCaption(this))
{
    // Needs FCaption, which the initialiser list has already created as a child of this group.
    UpdateCaptionPanel();
    installCaptionAccessibility();
}

void TCaptionGroup::setCaptionText(const QString &text)
{
    FCaptionText = text;
    UpdateCaptionPanel();
}

void TCaptionGroup::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    UpdateCaptionPanel();
}

void TCaptionGroup::showEvent(QShowEvent *event)
{
    QGroupBox::showEvent(event);
    UpdateCaptionPanel();
}

void TCaptionGroup::UpdateCaptionPanel()
{
    // A title set from outside lasts only until the next resize, show or caption change, when it
    // is cleared here.
    if (!title().isEmpty())
        setTitle(QString());
    // Only the width comes from the group; the band keeps its own height.
    FCaption->setGeometry(0, 0, width(), FCaption->height());
    FCaption->setCaptionText(FCaptionText);
}
