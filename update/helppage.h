#pragma once

#include <QWebEnginePage>

// Reports each navigation of the top-level page before it starts and never
// cancels one.
class HelpPage : public QWebEnginePage
{
    Q_OBJECT

public:
    explicit HelpPage(QWebEngineProfile *profile, QObject *parent = nullptr);

signals:
    void navigationStarting(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
};
