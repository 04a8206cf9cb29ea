#include "AppFixture.h"
#include "Modal.h"
#include "app/Ta_main.h"
#include "app/Ta_gour.h"
#include "data/Db.h"
#include "data/TData_in.h"
#include "companies/TFrame_fenzu.h"
#include "widgets/RecordGrid.h"

#include <QMenuBar>
#include <QSqlQuery>
#include <QStatusBar>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

namespace {

void addCustomers(TData_in *data, int count)
{
    for (int i = 0; i < count; ++i)
        QVERIFY(Db::exec(data->Con_data(), "insert into atc1 (a1, a18) values (:a, :b)",
                         {{":a", QString("客户%1").arg(i)}, {":b", "公司"}}));
    data->atc1_all->rerun();
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Modal::reset(); }

    void startsOnCustomerListWithItsLook()
    {
        AppFixture f;
        QVERIFY2(f.isValid(), qPrintable(f.error));
        Ta_main *m = f.main();
        QCOMPARE(m->windowTitle(), QString("Tandrel CRM"));
        QCOMPARE(m->visibleView(), Ta_main::View::CustomerList);
        QCOMPARE(m->menuBar()->actions().size(), 8);
        auto *version = m->statusBar()->findChild<QLabel *>("statusPanel2");
        QVERIFY(version);
        QCOMPARE(version->text(), QString("V2.08.0429"));
        const QStringList captions{"客 户", "公 司", "活 动", "分 析", "产 品", "员 工"};
        const QList<QToolButton *> nav{m->BitBtn1, m->BitBtn3, m->BitBtn4, m->BitBtn8, m->BitBtn5, m->BitBtn6};
        for (int i = 0; i < nav.size(); ++i)
            QCOMPARE(nav[i]->text(), captions[i]);
    }

    void guardedButtonsRefuseWithoutCustomers_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("公 司") << "BitBtn3";
        QTest::newRow("活 动") << "BitBtn4";
        QTest::newRow("分 析") << "BitBtn8";
        QTest::newRow("产 品") << "BitBtn5";
        QTest::newRow("员 工") << "BitBtn6";
    }
    void guardedButtonsRefuseWithoutCustomers()
    {
        QFETCH(QString, button);
        AppFixture f;
        QVERIFY(f.isValid());
        auto *b = f.main()->findChild<QToolButton *>(button);
        QVERIFY(b);
        Modal::expectMessage();
        b->click();
        QCOMPARE(Modal::takeMessages(), QStringList{"请先创建客户后才能使用此功能"});
        QVERIFY(Modal::allAnswered());
        QCOMPARE(f.main()->visibleView(), Ta_main::View::CustomerList);
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
