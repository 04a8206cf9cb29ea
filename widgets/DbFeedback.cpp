/*
 * Gives the data module its error display and its way of waiting for a held file. The wait runs in
 * two stages on one timer: first a local event loop under a busy cursor, then a modal dialog with
 * a cancel button. Both call the same attempt, and the result tells whether it ever succeeded.
 */
#include "widgets/DbFeedback.h"

#include "data/Db.h"
#include "widgets/Msg.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

namespace DbFeedback {

namespace {

bool waitWhileBusy(const QString &place, const std::function<bool()> &attempt)
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Restores the cursor on every return path; until then it also covers the dialog stage.
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    bool done = false;
    QTimer timer;
    timer.setInterval(RetryMs);

    // A short wait shows the busy cursor only; typing and clicks wait until
    // it is over, painting goes on.
    {
        QEventLoop moment;
        int tries = 0;
        // The first try comes one interval after the start. With 100 ms and 5 tries, the dialog
        // follows after about half a second.
        QObject::connect(&timer, &QTimer::timeout, &moment, [&] {
            if (attempt()) {
                done = true;
                moment.quit();
            } else if (++tries >= TriesBeforeDialog) {
                moment.quit();
            }
        });
        timer.start();
        moment.exec(QEventLoop::ExcludeUserInputEvents);
        timer.stop();
        // This handler counts in locals of the block, so it is cut off before the timer starts
        // again for the dialog.
        timer.disconnect();
    }
    if (done)
        return true;

    QDialog dialog(Msg::ownerFor(nullptr));
    dialog.setObjectName(QStringLiteral("busyWait"));
    dialog.setWindowTitle(QString::fromUtf8(Msg::AppTitle));
    dialog.setWindowModality(Qt::ApplicationModal);
    auto *layout = new QVBoxLayout(&dialog);
    auto *text = new QLabel(QObject::tr("数据库文件 %1 正被其他程序占用,正在等待它完成……\n"
                                        "等待结束后会自动保存;不想再等可以按“取消”,刚才的操作将不会完成。")
                                .arg(place),
                            &dialog);
    text->setObjectName(QStringLiteral("busyText"));
    text->setWordWrap(true);
    auto *bar = new QProgressBar(&dialog);
    // An empty range makes the bar run without a percentage, as the length of the wait is unknown.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setAccessibleName(QObject::tr("正在等待"));
    auto *cancel = new QPushButton(QObject::tr("取消"), &dialog);
    layout->addWidget(text);
    layout->addWidget(bar);
    layout->addWidget(cancel, 0, Qt::AlignRight);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(&timer, &QTimer::timeout, &dialog, [&] {
        if (attempt()) {
            done = true;
            dialog.accept();
        }
    });
    timer.start();
    dialog.exec();
    timer.stop();
    // Still false when the user cancelled or closed the dialog.
    return done;
}

} // namespace

void install()
{
    Db::setErrorSink([](const QString &text) { Msg::critical(nullptr, text); });
    Db::setBusyWait(waitWhileBusy);
}

} // namespace DbFeedback
