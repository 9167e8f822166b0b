// SPDX-License-Identifier: MIT
// Without a mouse: every command of every window is reached from the
// keyboard alone, through the Tab order, the access keys of the menus, and
// Enter, Space and Escape in the dialogs. Runs under Swedish settings.
#include "Application.h"
#include "Scenario.h"
#include "main.h"

#include "TestSupport.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

using testSupport::child;
using testSupport::DialogScript;

namespace {

// The access key a caption marks with "&", or none ("&&" is a plain "&").
QChar accessKey(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (caption[i + 1] != u'&')
                return caption[i + 1].toLower();
            ++i;
        }
    }
    return {};
}

// Where a key goes: the focus widget, or the window while nothing has focus.
QWidget *keyTarget(QWidget *window)
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus : window;
}

Qt::Key keyFor(QChar letter)
{
    return Qt::Key(letter.toUpper().unicode());
}

// The widgets of a window a keyboard user must be able to reach with Tab.
QSet<QWidget *> tabStops(QWidget *window)
{
    QSet<QWidget *> stops;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // A scroll area's viewport takes no focus of its own: the area does.
        const auto *area = qobject_cast<QAbstractScrollArea *>(w->parentWidget());
        if (area && area->viewport() == w)
            continue;
        if (w->window() == window && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus))
            stops.insert(w);
    }
    return stops;
}

// Presses Tab around the window's focus chain; returns where the focus went.
QSet<QWidget *> tabAround(QWidget *window, int presses)
{
    QSet<QWidget *> reached;
    for (int i = 0; i < presses; ++i) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus->window() != window)
            break;
        reached.insert(focus);
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    return reached;
}

QString describe(const QSet<QWidget *> &widgets)
{
    QStringList names;
    for (QWidget *w : widgets)
        names << w->objectName();
    names.sort();
    return names.join(u", ");
}

// Waits until the focus is inside `dialog`, where a user's keys go, and
// returns the focus widget (the dialog itself if the focus never arrives).
QWidget *focusIn(QDialog *dialog)
{
    const auto focusInDialog = [dialog] {
        QWidget *focus = QApplication::focusWidget();
        return focus && focus->window() == dialog;
    };
    return QTest::qWaitFor(focusInDialog) ? QApplication::focusWidget() : dialog;
}

// What the keyboard walk met: the windows it saw, by name, and what was wrong.
struct Findings
{
    QStringList seen;
    QStringList problems;
};

// Tab must reach every control of the window.
void checkTab(QWidget *window, Findings &found)
{
    if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != window)
        QTest::keyClick(window, Qt::Key_Tab);
    const QSet<QWidget *> stops = tabStops(window);
    const QSet<QWidget *> reached = tabAround(window, int(stops.size()) + 2);
    if (!reached.contains(stops))
        found.problems << QStringLiteral("%1: Tab reaches %2 of %3")
                              .arg(window->objectName(), describe(reached), describe(stops));
}

// Every dialog a command opens is checked and then closed with Escape.
DialogScript::Step checkAndEscape(Findings &found)
{
    return [&found](QDialog *dialog) {
        focusIn(dialog);
        found.seen << dialog->objectName();
        checkTab(dialog, found);
        QTest::keyClick(keyTarget(dialog), Qt::Key_Escape);
        if (dialog->isVisible())
            found.problems
                << QStringLiteral("%1: Escape did not close it").arg(dialog->objectName());
    };
}

// Windows a command leaves open without waiting for them (not modal): Tab
// must reach their controls; the window manager closes them.
void checkOpenWindows(QWidget *mainWindow, Findings &found)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w == mainWindow || !w->isVisible() || w->windowType() == Qt::Popup ||
            w->windowType() == Qt::ToolTip)
            continue;
        // Offscreen, qWaitForWindowActive() can report a window active while
        // the application still has the main window as its active one; wait
        // until the application agrees.
        w->activateWindow();
        if (!QTest::qWaitFor([w] { return QApplication::activeWindow() == w; })) {
            found.problems << QStringLiteral("%1: never became active").arg(w->objectName());
            continue;
        }
        found.seen << w->objectName();
        checkTab(w, found);
        w->close();
    }
}

// The dialogs of one scenario answered with keys only: Enter on the
// explanation, a typed count and Enter, Escape on the summary (read into
// `summary`).
QList<DialogScript::Step> scenarioKeys(const QString &count, QString &summary)
{
    return {[](QDialog *dialog) { QTest::keyClick(focusIn(dialog), Qt::Key_Return); },
            [count](QDialog *dialog) {
                // The proposal is selected: typing replaces it.
                QWidget *focus = focusIn(dialog);
                QTest::keyClicks(focus, count);
                QTest::keyClick(focus, Qt::Key_Return);
            },
            [&summary](QDialog *dialog) {
                QWidget *focus = focusIn(dialog);
                summary = child<QLabel>(dialog, "I")->text();
                QTest::keyClick(focus, Qt::Key_Escape);
            }};
}

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void tabReachesEveryControl();
    void menusHaveDistinctAccessKeys();
    void everyMenuCommandByAccessKeys();
    void everyButtonByTabAndSpace();
    void wholeExperimentWithoutMouse();

private:
    // Moves the focus with Tab until it is on `target`; false if it never is.
    bool tabTo(QWidget *target);
    // Makes the main window active again after a dialog, as a window manager
    // does; Qt's offscreen platform leaves that to the program.
    bool activate();

    TmainFrm *m_window = nullptr;
};

void TestKeyboard::init()
{
    for (int k : {0, 1})
        Repetitions[k] = Wins[k] = 0, WinProbability[k] = 0, ScenarioDone[k] = false;
    m_window = new TmainFrm;
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void TestKeyboard::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

bool TestKeyboard::activate()
{
    m_window->activateWindow();
    return QTest::qWaitForWindowActive(m_window);
}

bool TestKeyboard::tabTo(QWidget *target)
{
    if (!activate())
        return false;
    if (!QApplication::focusWidget())
        QTest::keyClick(m_window, Qt::Key_Tab);
    for (int i = 0; i < 50 && QApplication::focusWidget() != target; ++i)
        QTest::keyClick(keyTarget(m_window), Qt::Key_Tab);
    return QApplication::focusWidget() == target;
}

void TestKeyboard::tabReachesEveryControl()
{
    // Including the read-only problem text: Tab must not stay in it.
    const QSet<QWidget *> stops = tabStops(m_window);
    QVERIFY(stops.size() >= 3);
    if (!QApplication::focusWidget())
        QTest::keyClick(m_window, Qt::Key_Tab);
    const QSet<QWidget *> forward = tabAround(m_window, int(stops.size()) + 2);
    QVERIFY2(
        forward.contains(stops),
        qPrintable(QStringLiteral("Tab reaches %1 of %2").arg(describe(forward), describe(stops))));
    QSet<QWidget *> backward;
    for (int i = 0; i < stops.size() + 2; ++i) {
        backward.insert(QApplication::focusWidget());
        QTest::keyClick(keyTarget(m_window), Qt::Key_Backtab, Qt::ShiftModifier);
    }
    QVERIFY2(backward.contains(stops), qPrintable(describe(backward)));
}

void TestKeyboard::menusHaveDistinctAccessKeys()
{
    // An access key shared in one menu only moves between the entries.
    const auto distinct = [](const QList<QAction *> &actions, const QString &where) {
        QSet<QChar> keys;
        for (QAction *action : actions) {
            if (action->isSeparator())
                continue;
            const QChar key = accessKey(action->text());
            QVERIFY2(!key.isNull(),
                     qPrintable(where + QStringLiteral(": no access key in ") + action->text()));
            QVERIFY2(!keys.contains(key),
                     qPrintable(where + QStringLiteral(": access key used twice: ") + key));
            keys.insert(key);
        }
    };
    distinct(m_window->menuBar()->actions(), QStringLiteral("menu bar"));
    for (QAction *top : m_window->menuBar()->actions())
        if (top->menu())
            distinct(top->menu()->actions(), top->text());
}

void TestKeyboard::everyMenuCommandByAccessKeys()
{
    Findings found;
    auto dialogs = DialogScript::forEveryDialog(checkAndEscape(found));
    int commands = 0;
    for (QAction *top : m_window->menuBar()->actions()) {
        QMenu *menu = top->menu();
        if (!menu)
            continue;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator() || action->menu())
                continue;
            // Alt and the menu's key open it; the entry's key runs it.
            // The program's end (Avsluta) is undone by showing it again.
            m_window->show();
            QVERIFY(activate());
            QTest::keyClick(m_window, keyFor(accessKey(top->text())), Qt::AltModifier);
            QTRY_COMPARE(QApplication::activePopupWidget(), menu);
            if (!action->isEnabled()) {
                QTest::keyClick(menu, Qt::Key_Escape);
                continue;
            }
            QSignalSpy triggered(action, &QAction::triggered);
            QTest::keyClick(menu, keyFor(accessKey(action->text())));
            QCOMPARE(triggered.size(), 1);
            QVERIFY(!QApplication::activePopupWidget());
            checkOpenWindows(m_window, found);
            ++commands;
        }
    }
    QVERIFY(commands >= 4);
    QVERIFY2(found.problems.isEmpty(), qPrintable(found.problems.join(u'\n')));
    // The scenario entries lead to the explanation and the count dialog, the
    // about entry to the about dialog.
    QVERIFY2(found.seen.contains(QStringLiteral("InternalFunctionInput")),
             qPrintable(found.seen.join(u' ')));
    QVERIFY(found.seen.contains(QStringLiteral("messageFrm")));
    QVERIFY(found.seen.contains(QStringLiteral("about")));
}

void TestKeyboard::everyButtonByTabAndSpace()
{
    Findings found;
    auto dialogs = DialogScript::forEveryDialog(checkAndEscape(found));
    const QList<QPushButton *> buttons = m_window->findChildren<QPushButton *>();
    int pressed = 0;
    for (QPushButton *button : buttons) {
        if (!button->isEnabled() || !button->isVisible())
            continue;
        QVERIFY2(tabTo(button), qPrintable(button->objectName()));
        QSignalSpy clicked(button, &QPushButton::clicked);
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(clicked.size(), 1);
        checkOpenWindows(m_window, found);
        ++pressed;
    }
    QVERIFY(pressed >= 2);
    QVERIFY2(found.problems.isEmpty(), qPrintable(found.problems.join(u'\n')));
    QVERIFY(found.seen.contains(QStringLiteral("InternalFunctionInput")));
}

void TestKeyboard::wholeExperimentWithoutMouse()
{
    auto *keep = m_window->findChild<QPushButton *>(QStringLiteral("btnDoNotChange"));
    auto *change = m_window->findChild<QPushButton *>(QStringLiteral("btnDoChange"));
    auto *results = m_window->findChild<QPushButton *>(QStringLiteral("btnShowResult"));

    for (QPushButton *button : {keep, change}) {
        QString summary;
        DialogScript keys(scenarioKeys(QStringLiteral("2000"), summary));
        QVERIFY(tabTo(button));
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(keys.answered(), 3);
        QVERIFY(!keys.timedOut());
        QVERIFY2(summary.contains(QStringLiteral("\r\nAntal repetitioner=2000\r\n")),
                 qPrintable(summary));
    }

    // Once both have run, the third button joins the Tab order.
    QVERIFY(results->isEnabled());
    QVERIFY(tabTo(results));
    Findings found;
    auto dialogs = DialogScript::forEveryDialog(checkAndEscape(found));
    QTest::keyClick(results, Qt::Key_Space);
    QCOMPARE(found.seen, QStringList{QStringLiteral("messageFrm")});
    QVERIFY2(found.problems.isEmpty(), qPrintable(found.problems.join(u'\n')));

    // The same through the menu, then the program ends from the keyboard.
    QVERIFY(activate());
    QTest::keyClick(m_window, Qt::Key_T, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_R);
    QCOMPARE(found.seen.size(), 2);
    QVERIFY(activate());
    QTest::keyClick(m_window, Qt::Key_F4, Qt::ControlModifier);
    QVERIFY(!m_window->isVisible());
}

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    TestKeyboard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keyboard.moc"
