// SPDX-License-Identifier: MIT
#include "TestSupport.h"

#include <QApplication>
#include <QTest>

namespace testSupport {

// Reports broken forms, switches the active window and answers modal dialogs for the widget tests.
// The dialog script polls for the active modal dialog, hands each new one to the next step, and
// fails the test and rejects the dialog if it outstays the deadline.
void missingChild(const QObject *parent, const QString &name, const char *type)
{
    qFatal("%s has no child %s of type %s", qPrintable(parent->objectName()),
           name.isEmpty() ? "(any)" : qPrintable(name), type);
}

bool leaveAndComeBack(QWidget &window)
{
    QWidget other;
    other.show();
    other.activateWindow();
    if (!QTest::qWaitForWindowActive(&other))
        return false;
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

DialogScript::DialogScript(QList<Step> steps, std::chrono::milliseconds deadline)
    : DialogScript(std::move(steps), Step(), deadline)
{}

DialogScript DialogScript::forEveryDialog(Step step, std::chrono::milliseconds deadline)
{
    // A QObject cannot be copied; returning the temporary directly builds the script in the
    // caller's variable.
    return DialogScript({}, std::move(step), deadline);
}

DialogScript::DialogScript(QList<Step> steps, Step everyDialog, std::chrono::milliseconds deadline)
    : m_steps(std::move(steps)), m_everyDialog(std::move(everyDialog)), m_deadline(deadline)
{
    connect(&m_timer, &QTimer::timeout, this, &DialogScript::poll);
    // A dialog's exec() holds up the test's own code, but its event loop still fires timers, so
    // polling can reach the dialog.
    m_timer.start(5);
}

void DialogScript::poll()
{
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible())
        return;
    // m_current turns null when its dialog is deleted, so a later dialog at the same address still
    // counts as new.
    if (dialog != m_current) {
        // Set before the step runs: a step may spin the event loop, and this
        // is called again from there.
        m_current = dialog;
        m_openFor.start();
        if (!m_steps.isEmpty()) {
            ++m_answered;
            // The step leaves the list before it is called, so finished() is already true while
            // the last one runs.
            m_steps.takeFirst()(dialog);
        } else if (m_everyDialog) {
            ++m_answered;
            m_everyDialog(dialog);
        }
        return;
    }
    if (m_openFor.elapsed() < m_deadline.count())
        return;
    m_timedOut = true;
    const QString what = QStringLiteral("dialog \"%1\" (%2) still open after %3 ms; %4 answered")
                             .arg(dialog->windowTitle(), dialog->objectName())
                             .arg(m_deadline.count())
                             .arg(m_answered);
    QTest::qFail(qPrintable(what), __FILE__, __LINE__);
    // qFail() only records the failure and returns; rejecting the dialog lets the code waiting on
    // it go on.
    dialog->reject();
}

} // namespace testSupport
