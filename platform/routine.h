#pragma once
// Routines: sequences a component starts with Component::startRoutine that run on the main thread between
// frames and wait between their steps, a number of seconds of game time or one frame.
//
//     lw::Routine refillDelay() { co_await lw::wait(1.0); alreadyOut = false; }
//     ...
//     startRoutine(refillDelay());
//
// A routine runs at once up to its first wait. Every wait lasts at least until the next frame. Waits count
// game time, so a time scale of 0 holds every routine where it is.
#include <coroutine>
#include <exception>

namespace lw {

class Routine {
public:
    struct promise_type {
        double resumeAt = 0;      // game time at which a seconds-wait ends
        long long resumeFrame = 0; // first frame in which the routine may go on
        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); } // game code raises nothing
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() { if (handle_) handle_.destroy(); }
    // Hands the coroutine over to the scheduler.
    Handle release() { Handle h = handle_; handle_ = {}; return h; }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Awaitable: waits this many seconds of game time (at least one frame).
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Awaitable: waits until the next frame.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(double seconds) { return {seconds}; }
inline WaitFrame nextFrame() { return {}; }

} // namespace lw
