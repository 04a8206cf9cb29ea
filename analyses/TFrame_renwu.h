#pragma once

#include "widgets/ListView.h"

class TData_in;
class AnalysisWindows;

// The 销售分析 view of the main window: all analyses, follow-up and delete.
class TFrame_renwu : public ListView {
    Q_OBJECT
public:
    TFrame_renwu(TData_in *data, AnalysisWindows &analysisWindows, QWidget *parent = nullptr);

private:
    void followUp();

    TData_in *m_data;
    AnalysisWindows &m_analyses;
};
