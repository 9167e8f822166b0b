// SPDX-License-Identifier: MIT
#include "Door.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QVariantAnimation>

namespace {

// The door's proportions: width to height of the doorway.
constexpr qreal DoorAspect = 0.6;
// A fully open leaf still shows this share of its width, seen edge on.
constexpr qreal OpenLeafWidth = 0.12;

const QColor WoodColour(176, 120, 70);
const QColor WoodEdgeColour(110, 70, 38);
const QColor JambColour(92, 64, 44);
const QColor KnobColour(190, 160, 80);
const QColor InteriorColour(52, 48, 60);
const QColor FloorColour(84, 80, 92);
const QColor CarColour(210, 35, 35);
const QColor ToyColour(245, 190, 30);
const QColor GlassColour(170, 215, 240);
const QColor TyreColour(30, 30, 30);

} // namespace

TDoor::TDoor(QWidget *parent) : QAbstractButton(parent), m_animation(new QVariantAnimation(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(OpeningMs);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    // Each animation step stores the eased value, 0 to 1, in m_openness, from which the next paint
    // works out the leaf and whether the interior shows.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_openness = value.toReal();
        update();
    });
    // finished() comes only when the animation reaches its end. A swing cut short by stop(), in
    // close() or a second open(), emits no opened().
    connect(m_animation, &QVariantAnimation::finished, this, &TDoor::opened);
    updateAccessibleName();
}

TDoor::~TDoor() = default;

void TDoor::setLetter(const QString &letter)
{
    m_letter = letter;
    // The button's own text is kept equal to the letter, but paintEvent() draws m_letter.
    setText(letter);
    updateAccessibleName();
    update();
}

void TDoor::setPicked(bool picked)
{
    if (picked == m_picked)
        return;
    m_picked = picked;
    updateAccessibleName();
    update();
}

void TDoor::open(Prize prize, bool animate)
{
    // Stopped first, because start() does nothing on a running animation, and a late step would
    // overwrite the m_openness set below.
    m_animation->stop();
    // isOpen() looks at m_prize alone, so the door counts as open, and is named as open, from here
    // on, while the leaf may still be swinging.
    m_prize = prize;
    updateAccessibleName();
    if (animate) {
        m_openness = 0;
        m_animation->start();
    } else {
        m_openness = 1;
        update();
        // Emitted before open() returns, so directly connected slots run inside this call; in the
        // animated case they run later, from the event loop.
        emit opened();
    }
}

void TDoor::close()
{
    m_animation->stop();
    // Forgetting the prize is what makes isOpen() false again; an openness of 0 then keeps
    // paintEvent() from drawing the interior. No signal is emitted.
    m_prize = Prize::Unknown;
    m_openness = 0;
    updateAccessibleName();
    update();
}

bool TDoor::isOpening() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

void TDoor::updateAccessibleName()
{
    // Parts are joined in a fixed order: letter, picked, open with its prize. A picked door
    // showing the car reads "Dörr B, vald, öppen, bil". The word for closed is added only when the
    // door is neither open nor picked.
    QStringList parts{tr("Dörr %1").arg(m_letter)};
    if (m_picked)
        parts << tr("vald");
    if (isOpen())
        parts << tr("öppen") << (m_prize == Prize::Car ? tr("bil") : tr("leksaksbil"));
    else if (!m_picked)
        parts << tr("stängd");
    // Setting the name tells assistive technology that it changed.
    const QString name = parts.join(QStringLiteral(", "));
    // An unchanged name is not set again, so closing a closed door announces nothing.
    if (name != accessibleName())
        setAccessibleName(name);
}

QSize TDoor::sizeHint() const
{
    return {110, 190};
}

QSize TDoor::minimumSizeHint() const
{
    return {54, 96};
}

void TDoor::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // Room for the focus frame all round, the letter band at the bottom.
    const QRectF area = QRectF(rect()).adjusted(4, 4, -4, -4);
    const qreal bandHeight = qMax(14.0, area.height() * 0.13);
    const qreal gap = qMax(2.0, area.height() * 0.02);
    const QRectF doorSpace(area.left(), area.top(), area.width(), area.height() - bandHeight - gap);
    // The door takes the largest size of its aspect that fits. At the size hint of 110 x 190, area
    // is 102 x 182, the band 23.66 and the gap 3.64, leaving 154.72 of height; 154.72 * 0.6 = 92.8
    // is less than 102, so height is the limit. In a narrow widget the width is, and the door
    // stands at the bottom of its space, next to the letter.
    const qreal width = qMin(doorSpace.width(), doorSpace.height() * DoorAspect);
    const qreal height = width / DoorAspect;
    const QRectF frame(doorSpace.center().x() - width / 2, doorSpace.bottom() - height, width,
                       height);

    const qreal jamb = qMax(2.0, width * 0.06);
    painter.fillRect(frame, JambColour);
    // No jamb at the bottom: the doorway reaches down to the frame's lower edge.
    const QRectF doorway = frame.adjusted(jamb, jamb, -jamb, 0);
    if (m_openness > 0) {
        painter.fillRect(doorway, InteriorColour);
        const qreal floor = doorway.height() * 0.06;
        painter.fillRect(QRectF(doorway.left(), doorway.bottom() - floor, doorway.width(), floor),
                         FloorColour);
        paintPrize(painter, doorway);
    }
    // Painted after the prize, so the leaf hides whatever part of it the swing has not yet
    // uncovered.
    paintLeaf(painter, doorway);

    const QPalette &pal = palette();
    if (m_picked) {
        const qreal line = qMax(2.0, width * 0.045);
        painter.setPen(QPen(pal.color(QPalette::Highlight), line, Qt::SolidLine, Qt::SquareCap,
                            Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        // The pen is centred on the rectangle's outline, so moving that out by half a line puts
        // the whole stroke outside the frame and leaves the jamb visible.
        painter.drawRect(frame.adjusted(-line / 2, -line / 2, line / 2, line / 2));
    }

    const QRectF band(frame.left(), frame.bottom() + gap, frame.width(), bandHeight);
    if (m_picked)
        painter.fillRect(band, pal.color(QPalette::Highlight));
    QFont letterFont = font();
    letterFont.setBold(true);
    letterFont.setPixelSize(qMax(8, qRound(bandHeight * 0.8)));
    painter.setFont(letterFont);
    painter.setPen(pal.color(m_picked ? QPalette::HighlightedText : QPalette::WindowText));
    painter.drawText(band, Qt::AlignCenter, m_letter);

    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        // One pixel inside the widget, within the 4 pixel margin that area leaves free.
        option.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void TDoor::paintLeaf(QPainter &painter, const QRectF &doorway) const
{
    // The leaf hangs on its left edge; opening narrows it as it turns away.
    const qreal squeeze = 1.0 - (1.0 - OpenLeafWidth) * m_openness;
    const qreal w = doorway.width();
    const qreal h = doorway.height();
    painter.save();
    // Moving the origin to the doorway's corner before scaling makes the left edge the hinge: it
    // stays put while the right edge moves in. The scale is 1 when closed, 0.56 at an openness of
    // 0.5 and 0.12 when fully open; panels, knob and pen widths shrink with it.
    painter.translate(doorway.topLeft());
    painter.scale(squeeze, 1.0);

    const QRectF leaf(0, 0, w, h);
    // Turned away from the light, the leaf darkens.
    painter.fillRect(leaf, WoodColour.darker(100 + int(40 * m_openness)));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(WoodEdgeColour, qMax(1.0, w * 0.025)));
    painter.drawRect(leaf.adjusted(0.5, 0.5, -0.5, -0.5));
    // The two panels span 0.07 to 0.45 and 0.52 to 0.93 of the height. The knob, at 0.49, sits in
    // the strip between them, so these shares belong together.
    painter.drawRect(leaf.adjusted(w * 0.16, h * 0.07, -w * 0.16, -h * 0.55));
    painter.drawRect(leaf.adjusted(w * 0.16, h * 0.52, -w * 0.16, -h * 0.07));

    painter.setPen(Qt::NoPen);
    painter.setBrush(KnobColour);
    const qreal knob = qMax(1.5, w * 0.055);
    painter.drawEllipse(QPointF(w * 0.84, h * 0.49), knob, knob);
    painter.restore();
}

void TDoor::paintPrize(QPainter &painter, const QRectF &doorway) const
{
    // Any prize other than Car is drawn as the toy.
    const bool real = m_prize == Prize::Car;
    const qreal cw = doorway.width() * (real ? 0.84 : 0.46);
    const qreal ch = cw * 0.5;
    const qreal left = doorway.center().x() - cw / 2;
    // The 0.06 is the floor strip's share of the doorway in paintEvent(); change both together, or
    // the car floats above the floor or sinks into it.
    const qreal top = doorway.bottom() - doorway.height() * 0.06 - ch;
    const QColor paint = real ? CarColour : ToyColour;

    painter.save();
    painter.setPen(Qt::NoPen);

    // Cabin with its windows, then the body over its lower edge.
    QPainterPath cabin;
    const qreal roofTop = top + ch * 0.05;
    const qreal bodyTop = top + ch * 0.4;
    cabin.moveTo(left + cw * 0.18, bodyTop);
    cabin.lineTo(left + cw * 0.32, roofTop);
    cabin.lineTo(left + cw * 0.68, roofTop);
    cabin.lineTo(left + cw * 0.84, bodyTop);
    cabin.closeSubpath();
    painter.setBrush(paint);
    painter.drawPath(cabin);
    painter.setBrush(GlassColour);
    painter.drawRect(QRectF(left + cw * 0.33, roofTop + ch * 0.07, cw * 0.15, ch * 0.26));
    painter.drawRect(QRectF(left + cw * 0.52, roofTop + ch * 0.07, cw * 0.15, ch * 0.26));

    // The body covers 0.4 to 0.78 of the car's height. The tyres are centred on its lower edge
    // with a radius of 0.17, so they end at 0.95, just above the floor strip.
    const QRectF body(left, bodyTop, cw, ch * 0.38);
    painter.setBrush(paint);
    painter.drawRoundedRect(body, ch * 0.1, ch * 0.1);

    const qreal tyre = ch * 0.17;
    painter.setBrush(TyreColour);
    painter.drawEllipse(QPointF(left + cw * 0.25, body.bottom()), tyre, tyre);
    painter.drawEllipse(QPointF(left + cw * 0.75, body.bottom()), tyre, tyre);

    if (!real) {
        // A toy's wind-up key on the roof.
        const qreal keyX = left + cw * 0.5;
        painter.setBrush(TyreColour.lighter(300));
        // The stem stands on the roof, and the two wings overlap its top end. The key rises above
        // the car's own box, to about 0.27 of its height over top.
        painter.drawRect(QRectF(keyX - cw * 0.02, roofTop - ch * 0.18, cw * 0.04, ch * 0.18));
        painter.drawEllipse(QPointF(keyX - cw * 0.07, roofTop - ch * 0.24), cw * 0.06, ch * 0.08);
        painter.drawEllipse(QPointF(keyX + cw * 0.07, roofTop - ch * 0.24), cw * 0.06, ch * 0.08);
    }
    painter.restore();
}
