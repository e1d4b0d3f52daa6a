#pragma once

#include <QtGlobal>

#include <pulse/thread-mainloop.h>

// Holds a PulseAudio threaded main loop's lock for its scope: every call into the
// client library outside the loop's own thread is made under it.
class PulseLoopLock {
public:
    explicit PulseLoopLock(pa_threaded_mainloop *loop)
        : loop_(loop)
    {
        pa_threaded_mainloop_lock(loop_);
    }
    ~PulseLoopLock() { pa_threaded_mainloop_unlock(loop_); }
    Q_DISABLE_COPY_MOVE(PulseLoopLock)

private:
    pa_threaded_mainloop *loop_;
};
