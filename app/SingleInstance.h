#pragma once

#include <QLockFile>
#include <memory>

// The lock "quilletcrm_velmar" that lets one copy of the program run per user.
// A copy that crashed leaves a stale lock, which the next start takes over.
class SingleInstance {
public:
    SingleInstance();
    // False when another running copy holds the lock.
    bool acquire();
    void release();
    static QString lockPath();

private:
    std::unique_ptr<QLockFile> m_lock;
};
