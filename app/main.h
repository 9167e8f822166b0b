// SPDX-License-Identifier: MIT
#pragma once
// TmainFrm: the program's only long-lived window. It states the problem and
// offers the three steps of the experiment as numbered buttons and as menu
// entries. The commands lead the user through an explanation, a question for
// the number of games, the run and its summary; the simulation itself lives
// in the core library, and the dialogs in the forms library.

#include "ProgressWindow.h"

#include <QMainWindow>

#include <memory>

namespace Ui {
class TmainFrm;
}
class TplayFrm;
class TchartFrm;
class TvariantsFrm;

class TmainFrm : public QMainWindow
{
    Q_OBJECT

public:
    explicit TmainFrm(QWidget *parent = nullptr);
    ~TmainFrm() override;

    void ComputeScenario(quint8 kind);
    void FormatData(quint8 kind, QString &text);
    void psMessageBox(const QString &text);

    // Replaces the progress window a run creates; for tests that need to
    // watch or break a run.
    void setProgressFactory(ProgressFactory factory) { m_progressFactory = std::move(factory); }

    void SimulateCaseChangeNot();
    void SimulateCaseChange();
    void ShowResults();
    void mnuTestClick();
    void UserClose();
    void ShowAbout();
    void showPlay();
    void showChart();
    void showVariants();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    // Runs a command bound to a button or menu entry, unless a run plays.
    void runCommand(void (TmainFrm::*command)());
    void FormCreate();
    void FormResize();
    void simulateCase(quint8 kind, const QString &explanation);
    bool AskRepetitionCount(const QString &question, const QString &proposal, QString &answer);
    void applyColours();

    // A child that keeps its distance to the right edge of its parent.
    struct RightAnchor
    {
        QWidget *widget;
        int rightMargin;
    };

    std::unique_ptr<Ui::TmainFrm> m_ui;
    std::vector<RightAnchor> m_rightAnchors;
    ProgressFactory m_progressFactory;
    bool m_running = false;
    TplayFrm *m_playWindow = nullptr; // made when first asked for, then kept
    // The exploring windows, made on first use and shown again after.
    TchartFrm *m_chartWindow = nullptr;
    TvariantsFrm *m_variantsWindow = nullptr;
};
