// What screen readers are told, read through Qt's accessibility interfaces in
// the process: the progress bar's value and range during a run, the count
// edit's bounds, the caption bands as headings, and a name on every element
// of each dialog and exploring window, including the progress window that the
// AT-SPI test cannot catch on screen. Runs under Swedish settings.
#include "Application.h"
#include "CaptionGroup.h"
#include "IntegerEdit.h"
#include "InternalFunctionInputWin.h"
#include "PlayWin.h"
#include "aboutWin.h"
#include "chart.h"
#include "message.h"
#include "progress.h"
#include "variants.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QProgressBar>
#include <QTest>

#include <memory>

namespace {

QAccessibleInterface *accessible(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    if (!iface)
        qFatal("no accessible interface");
    return iface;
}

// Elements a screen reader stops at but could not name. Plain frames (lines,
// bands, backgrounds, panels) and fillers hold or decorate, and are passed.
void collectUnnamed(QAccessibleInterface *iface, const QString &path, QStringList &unnamed)
{
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        if (!child)
            continue;
        const QString where =
            path + u'/' + (child->object() ? child->object()->objectName() : QString());
        const QAccessible::Role role = child->role();
        const bool focusable = child->state().focusable;
        const bool structural = role == QAccessible::Border || role == QAccessible::Client ||
                                role == QAccessible::Pane || role == QAccessible::ScrollBar ||
                                role == QAccessible::Separator;
        if (child->text(QAccessible::Name).isEmpty() && (focusable || !structural))
            unnamed << QStringLiteral("%1 (role 0x%2)").arg(where).arg(int(role), 0, 16);
        collectUnnamed(child, where, unnamed);
    }
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void progressBarTellsTheRun_data();
    void progressBarTellsTheRun();
    void countEditTellsItsBounds_data();
    void countEditTellsItsBounds();
    void captionsAreHeadings_data();
    void captionsAreHeadings();
    void everyDialogElementHasAName_data();
    void everyDialogElementHasAName();
};

void TestAccessibility::progressBarTellsTheRun_data()
{
    QTest::addColumn<int>("games");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("shown");

    // The bar starts at 0, below the range 1 ... games, and is shown empty.
    QTest::newRow("before the first step") << 250000 << 0 << 1;
    QTest::newRow("one step") << 250000 << 1 << 100000;
    QTest::newRow("two steps") << 250000 << 2 << 200000;
    QTest::newRow("past the end") << 250000 << 3 << 250000;
    QTest::newRow("fewer games than a step") << 99999 << 0 << 1;
    QTest::newRow("full run of the maximum") << 1000000000 << 10000 << 1000000000;
}

void TestAccessibility::progressBarTellsTheRun()
{
    QFETCH(int, games);
    QFETCH(int, steps);
    QFETCH(int, shown);

    TprogressFrm window;
    window.showWindow();
    window.setMin(1);
    window.setMax(games);
    window.setStep(100000);
    // The bar is brought up to date whenever the window lets a frame
    // through, at most every 40 ms of a run; the last step here comes late
    // enough to be one.
    for (int i = 0; i < steps; ++i) {
        if (i == steps - 1)
            QTest::qSleep(50);
        window.stepIt();
    }

    QCOMPARE(accessible(&window)->text(QAccessible::Name), QStringLiteral("Beräknar..."));
    QAccessibleInterface *bar = accessible(window.findChild<QProgressBar *>());
    QCOMPARE(bar->role(), QAccessible::ProgressBar);
    QCOMPARE(bar->text(QAccessible::Name), QStringLiteral("Förlopp"));
    QVERIFY(!bar->text(QAccessible::Description).isEmpty());
    QAccessibleValueInterface *value = bar->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->minimumValue().toInt(), 1);
    QCOMPARE(value->maximumValue().toInt(), games);
    QCOMPARE(value->currentValue().toInt(), shown);
    window.closeWindow();
}

void TestAccessibility::countEditTellsItsBounds_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("description");

    QTest::newRow("count dialog") << 1 << 1000000000
                                  << QStringLiteral("Ett heltal från 1 till 1000000000");
    QTest::newRow("negative") << -5 << 5 << QStringLiteral("Ett heltal från -5 till 5");
}

void TestAccessibility::countEditTellsItsBounds()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(QString, description);

    TIntegerEdit edit;
    edit.setMin(0);
    edit.setMax(0);
    edit.setMin(min);
    edit.setMax(max);
    QCOMPARE(accessible(&edit)->text(QAccessible::Description), description);

    // The dialog's edit is named by its question and tells the bounds it has.
    TInternalFunctionInput dialog;
    dialog.setQuestion(QStringLiteral("Hur många?"));
    auto *answer = dialog.findChild<TIntegerEdit *>(QStringLiteral("A"));
    QCOMPARE(accessible(answer)->text(QAccessible::Name), QStringLiteral("Hur många?"));
    QCOMPARE(accessible(answer)->text(QAccessible::Description),
             QStringLiteral("Ett heltal från %1 till %2").arg(answer->Min()).arg(answer->Max()));
}

void TestAccessibility::captionsAreHeadings_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("read");

    QTest::newRow("plain") << QStringLiteral("Information") << QStringLiteral("Information");
    QTest::newRow("access key") << QStringLiteral("&Testa") << QStringLiteral("Testa");
    QTest::newRow("ampersand") << QStringLiteral("Resultat && slutsats")
                               << QStringLiteral("Resultat & slutsats");
}

void TestAccessibility::captionsAreHeadings()
{
    QFETCH(QString, caption);
    QFETCH(QString, read);

    TCaptionGroup group;
    group.setCaptionText(caption);
    group.show();
    QAccessibleInterface *groupIface = accessible(&group);
    QCOMPARE(groupIface->role(), QAccessible::Grouping);
    QCOMPARE(groupIface->text(QAccessible::Name), read);
    QAccessibleInterface *heading = nullptr;
    for (int i = 0; i < groupIface->childCount(); ++i)
        if (groupIface->child(i)->role() == QAccessible::Heading)
            heading = groupIface->child(i);
    QVERIFY(heading);
    QCOMPARE(heading->text(QAccessible::Name), read);
    // The band's label is drawing; the heading is read once, not twice.
    QCOMPARE(heading->childCount(), 0);
}

void TestAccessibility::everyDialogElementHasAName_data()
{
    QTest::addColumn<std::shared_ptr<QWidget>>("window");

    auto message = std::make_shared<TmessageFrm>();
    message->setMessage(QStringLiteral("Rad ett\r\nRad två"));
    auto count = std::make_shared<TInternalFunctionInput>();
    count->setQuestion(QStringLiteral("Ange antalet repetitioner."));
    count->setProposal(QStringLiteral("10000000"));
    auto progress = std::make_shared<TprogressFrm>();
    progress->setMin(1);
    progress->setMax(1000);
    QTest::newRow("message") << std::shared_ptr<QWidget>(message);
    QTest::newRow("count") << std::shared_ptr<QWidget>(count);
    QTest::newRow("progress") << std::shared_ptr<QWidget>(progress);
    QTest::newRow("about") << std::shared_ptr<QWidget>(std::make_shared<Tabout>());
    // The exploring windows as they open, the hidden parts (the nine cases,
    // the table of points) included.
    QTest::newRow("play") << std::shared_ptr<QWidget>(std::make_shared<TplayFrm>());
    QTest::newRow("chart") << std::shared_ptr<QWidget>(std::make_shared<TchartFrm>());
    QTest::newRow("variants") << std::shared_ptr<QWidget>(std::make_shared<TvariantsFrm>());
}

void TestAccessibility::everyDialogElementHasAName()
{
    QFETCH(std::shared_ptr<QWidget>, window);

    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QAccessibleInterface *iface = accessible(window.get());
    QVERIFY(!iface->text(QAccessible::Name).isEmpty());
    QStringList unnamed;
    collectUnnamed(iface, window->objectName(), unnamed);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
    window->hide();
}

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    TestAccessibility test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_accessibility.moc"
