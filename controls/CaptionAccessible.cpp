// SPDX-License-Identifier: MIT
#include "CaptionAccessible.h"

#include "CaptionGroup.h"
#include "PanelCaption.h"

#include <QAccessibleWidget>
#include <QGroupBox>

namespace {

class PanelCaptionAccessible : public QAccessibleWidget
{
public:
    explicit PanelCaptionAccessible(TPanelCaption *band)
        : QAccessibleWidget(band, QAccessible::Heading)
    {}

    QString text(QAccessible::Text t) const override
    {
        // A name set with setAccessibleName() wins over the caption. The cast holds because
        // captionFactory() pairs this class only with objects that match TPanelCaption's class
        // name.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<TPanelCaption *>(widget())->shownCaption();
        return QAccessibleWidget::text(t);
    }

    // The caption is the heading's own text; its label is not a second item.
    int childCount() const override { return 0; }
    // Must agree with childCount(): with a count of 0 there is no child to hand out and no index
    // to report.
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
};

class CaptionGroupAccessible : public QAccessibleWidget
{
public:
    explicit CaptionGroupAccessible(TCaptionGroup *group)
        : QAccessibleWidget(group, QAccessible::Grouping)
    {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            // Only direct children are searched, so the band of a group nested inside this one is
            // not taken for its own. Without a band the base class supplies the name.
            if (const auto *band =
                    widget()->findChild<TPanelCaption *>(QString(), Qt::FindDirectChildrenOnly))
                return band->shownCaption();
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *captionFactory(const QString &className, QObject *object)
{
    // Qt asks with the object's own class name first and then with those of its base classes, so
    // subclasses of the two controls end up here too. Returning null lets Qt go on looking.
    if (className == QLatin1String(TPanelCaption::staticMetaObject.className()))
        return new PanelCaptionAccessible(static_cast<TPanelCaption *>(object));
    if (className == QLatin1String(TCaptionGroup::staticMetaObject.className()))
        return new CaptionGroupAccessible(static_cast<TCaptionGroup *>(object));
    return nullptr;
}

} // namespace

void installCaptionAccessibility()
{
    // The static initialiser runs once per process, so repeated calls from control constructors
    // register the factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(captionFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
