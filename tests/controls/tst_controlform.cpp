// SPDX-License-Identifier: MIT
// The controls as a form built by uic sets them up: promoted widgets whose
// own properties are written either through their setters (setMax) or, for
// properties added in Designer, through setProperty("Min", ...).
#include "CaptionGroup.h"
#include "IntegerEdit.h"
#include "PanelCaption.h"
#include "ui_ControlForm.h"

#include <QTest>

class TestControlForm : public QObject
{
    Q_OBJECT
private slots:
    void formSetsControlProperties();
    void propertiesAreReachableByName();
};

void TestControlForm::formSetsControlProperties()
{
    QWidget form;
    Ui::ControlForm ui;
    ui.setupUi(&form);
    form.show();

    QCOMPARE(ui.A->Min(), 1);
    QCOMPARE(ui.A->Max(), 1000000000);
    QCOMPARE(ui.A->maxLength(), 10);
    QCOMPARE(ui.cgInfo->CaptionText(), "Information");
    QVERIFY(ui.cgInfo->title().isEmpty());
    QCOMPARE(ui.band->CaptionText(), "Testa");
    QCOMPARE(ui.band->frameStyle(), QFrame::NoFrame | QFrame::Plain);
    QCOMPARE(ui.band->lineWidth(), 0);

    ui.A->setText("2000000000");
    QCOMPARE(ui.A->text(), "1000000000");
}

void TestControlForm::propertiesAreReachableByName()
{
    TIntegerEdit edit;
    QVERIFY(edit.setProperty("Min", 1));
    QVERIFY(edit.setProperty("Max", 1000000000));
    QCOMPARE(edit.property("Min").toInt(), 1);
    QCOMPARE(edit.Max(), 1000000000);

    TCaptionGroup group;
    QVERIFY(group.setProperty("CaptionText", QStringLiteral("Testa")));
    QCOMPARE(group.CaptionText(), "Testa");

    TPanelCaption band;
    QVERIFY(band.setProperty("CaptionText", QStringLiteral("Information")));
    QVERIFY(band.setProperty("FocusControl", QVariant::fromValue<QWidget *>(&edit)));
    QCOMPARE(band.FocusControl(), &edit);
    QCOMPARE(band.property("FocusControl").value<QWidget *>(), &edit);
}

QTEST_MAIN(TestControlForm)
#include "tst_controlform.moc"
