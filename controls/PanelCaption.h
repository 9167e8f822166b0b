// SPDX-License-Identifier: MIT
#pragma once
// TPanelCaption: the dark caption band of a section. A flat panel filled with
// the palette's button-shadow colour (QPalette::Dark) that carries CaptionText
// in white Tahoma 8 pt bold, 4 px from the left and centred vertically. The
// label is hidden while CaptionText is empty, leaving a plain dark strip.
//
// The band is never framed: a frame set on it (for instance from a form) is
// taken off again whenever the band is shown or resized, and the label is
// placed again at the same moments. FocusControl becomes the label's buddy,
// so the caption's access key moves the focus there.

#include <QFrame>
#include <QPointer>

class QLabel;

class TPanelCaption : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString CaptionText READ CaptionText WRITE setCaptionText)
    Q_PROPERTY(QWidget *FocusControl READ FocusControl WRITE setFocusControl)

public:
    explicit TPanelCaption(QWidget *parent = nullptr);

    QString CaptionText() const { return FCaptionText; }
    void setCaptionText(const QString &text);
    QWidget *FocusControl() const { return FFocusControl; }
    void setFocusControl(QWidget *control);
    // The caption as it reads on screen: access marks taken out.
    QString shownCaption() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void dropFrame();
    void UpdateLabel();

    QString FCaptionText;
    QPointer<QWidget> FFocusControl;
    QLabel *FLabel;
};
