// SPDX-License-Identifier: MIT
#pragma once
// TCaptionGroup: a group box whose title is shown in a dark caption band
// (TPanelCaption) across its top instead of in the frame. The band is 23 px
// high, spans the group's full width at (0, 0) over the frame line, and shows
// CaptionText; children of the group go below it.
//
// The band follows the group's width: it is laid out again whenever the group
// is resized or shown. The group box's own title stays empty so that the style
// draws a frame without one.

#include <QGroupBox>

class TPanelCaption;

class TCaptionGroup : public QGroupBox
{
    Q_OBJECT
    Q_PROPERTY(QString CaptionText READ CaptionText WRITE setCaptionText)

public:
    explicit TCaptionGroup(QWidget *parent = nullptr);

    QString CaptionText() const { return FCaptionText; }
    void setCaptionText(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void UpdateCaptionPanel();

    TPanelCaption *FCaption;
    QString FCaptionText;
};
