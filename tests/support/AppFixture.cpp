#include "AppFixture.h"

#include "app/Ta_main.h"

#include "Modal.h"
#include "TestServer.h"
#include "core/Clock.h"
#include "core/Shell.h"
#include "core/Sound.h"
#include "data/Schema.h"
#include "data/TData_in.h"
#include "reports/PdfModule.h"
#include "reports/PrintModule.h"
#include "widgets/DbFeedback.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QFile>

ProgramFolder::ProgramFolder()
{
    if (!m_dir.isValid())
        return;
    QDir(m_dir.path()).mkpath(QStringLiteral("Data"));
    // What the build lays out beside the program: templates and sound.
    const QDir dist(QStringLiteral(TANDREL_DIST_DIR));
    QDir(m_dir.path()).mkpath(QStringLiteral("Rop"));
    for (const QString &name : QDir(dist.filePath(QStringLiteral("Rop"))).entryList({QStringLiteral("*.rav")}, QDir::Files))
        QFile::copy(dist.filePath(QStringLiteral("Rop/") + name), m_dir.filePath(QStringLiteral("Rop/") + name));
    QFile::copy(dist.filePath(QStringLiteral("ring.wav")), m_dir.filePath(QStringLiteral("ring.wav")));
    QString error;
    if (TestServer::active()) {
        // The same program over the test server's schemas, made afresh.
        TestServer::chooseServer(m_dir.path());
        m_valid = TestServer::resetSchemas(&error);
        if (!m_valid)
            qWarning("program folder: %s", qPrintable(error));
        return;
    }
    const Settings settings(m_dir.path());
    m_valid = Schema::createMainDatabase(TData_in::mainFile(m_dir.path()), settings.mainPassword(), &error)
              && Schema::createLookupDatabase(TData_in::lookupFile(m_dir.path()), settings.lookupPassword(), &error);
    if (!m_valid)
        qWarning("program folder: %s", qPrintable(error));
}

AppFixture::AppFixture()
{
    Modal::reset();
    // As at start: database errors in message boxes, busy files waited for.
    DbFeedback::install();
    Sound::setRecorder([this](const QString &e) { sounds << e; });
    Shell::setRecorder([this](const QString &e) { shell << e; });
    // Printers, the preview and PDF files come from the modules the build laid out.
    PrintModule::setFolder(QStringLiteral(TANDREL_DIST_DIR));
    PdfModule::setFolder(QStringLiteral(TANDREL_DIST_DIR));
    if (!m_folder.isValid())
        return;
    // As at start, the program's folder is the current folder.
    m_previousFolder = QDir::currentPath();
    QDir::setCurrent(m_folder.path());
    m_settings = std::make_unique<Settings>(m_folder.path());
    error = m_settings->problem();
    m_created = error.isEmpty() && m_forms.create(m_folder.path(), *m_settings, &error);
}

AppFixture::~AppFixture()
{
    if (!m_previousFolder.isEmpty())
        QDir::setCurrent(m_previousFolder);
    Sound::setRecorder({});
    Shell::setRecorder({});
    Clock::setNow({});
}

QAction *AppFixture::menuCommand(const QString &menu, const QString &caption) const
{
    const auto *found = main()->menuBar()->findChild<QMenu *>(menu);
    if (!found)
        return nullptr;
    for (QAction *a : found->actions()) {
        if (a->text() == caption)
            return a;
    }
    return nullptr;
}
