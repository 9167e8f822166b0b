// SPDX-License-Identifier: MIT
#pragma once
// TDoor: one of the game's doors, drawn with QPainter at any size. It shows
// its letter in a band under the door, a frame in the highlight colour when
// the contestant holds it, and once open what stands behind it. Opening can
// swing the leaf over a short animation.
//
// It is a button: it takes focus, Space or a click presses it. Its accessible
// name carries its state ("Dörr A, stängd", "Dörr B, öppen, leksaksbil",
// "Dörr C, vald") and changes, with an accessibility event, whenever the
// state does.

#include <QAbstractButton>

class QVariantAnimation;

class TDoor : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(QString letter READ letter WRITE setLetter)

public:
    enum class Prize { Unknown, Car, ToyCar };

    // The leaf swings open over this long when animated.
    static constexpr int OpeningMs = 350;

    explicit TDoor(QWidget *parent = nullptr);
    ~TDoor() override;

    QString letter() const { return m_letter; }
    void setLetter(const QString &letter);

    bool isPicked() const { return m_picked; }
    void setPicked(bool picked);

    bool isOpen() const { return m_prize != Prize::Unknown; }
    Prize prize() const { return m_prize; }
    // Opens the door on `prize`; with `animate` the leaf swings open,
    // otherwise it is open at once. opened() follows either way.
    void open(Prize prize, bool animate);
    // Closes the door at once, forgetting what was behind it.
    void close();
    // Whether the leaf is still swinging.
    bool isOpening() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The leaf is fully open.
    void opened();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateAccessibleName();
    void paintLeaf(QPainter &painter, const QRectF &doorway) const;
    void paintPrize(QPainter &painter, const QRectF &doorway) const;

    QString m_letter;
    bool m_picked = false;
    Prize m_prize = Prize::Unknown;
    qreal m_openness = 0; // 0 closed, 1 fully open
    QVariantAnimation *m_animation;
};
