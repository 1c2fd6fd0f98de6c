#pragma once

// Random event storms: a seeded, reproducible stream of what a user and the
// clock can do, run against the engine or the window, with the program's
// invariants checked after every event. A failure is shrunk to a short list.

#include "draw/board.h"
#include "draw/random_source.h"
#include "history/history.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace yomisuke::storm {

enum class Op : std::uint8_t { Start, Tick, Stop, Reset, Kind, Repeats, Maximum };

// arg — Tick: the clock's step (kMidnight wraps); Kind: an index in kBetKinds;
// Repeats: 0 or 1; Maximum: 3 … 99.
struct Event {
    Op op;
    std::uint32_t arg;
};

inline constexpr std::uint32_t kMidnight = 0xFFFF'FFFF;

std::vector<Event> generate(std::uint64_t seed, std::size_t count);
std::string describe(const std::vector<Event>& events);

// Time of day that the events move; after a few readings at one time it moves
// on by 1 ms by itself, as the real clock would.
class Clock {
  public:
    std::uint32_t read();
    void step(std::uint32_t arg);

  private:
    std::uint32_t now_ = 45'296'789;
    int readsAtNow_ = 0;
};

// What a subject shows after an event.
struct Snapshot {
    Board board;
    History history;
    bool spinning = false;
    int repeatsChecked = 1; // options checked in ゾロ目
    int kindsChecked = 1;   // options checked in 式別

    bool operator==(const Snapshot&) const = default;
};

// Every field of a snapshot on one line, for reports.
std::string describe(const Snapshot& snapshot);

class Subject {
  public:
    virtual ~Subject() = default;
    virtual void apply(const Event& event) = 0;
    virtual Snapshot snapshot() const = 0;
};

using SubjectFactory = std::function<std::unique_ptr<Subject>()>;

// The engine as the window runs it, with the timer reduced to a flag.
class Engine : public Subject {
  public:
    void apply(const Event& event) override;
    Snapshot snapshot() const override { return {board_, history_, spinning_}; }

  protected:
    Board board_;
    History history_;

  private:
    bool spinning_ = false;
    Clock clock_;
    RandomSource random_{[this] { return clock_.read(); }};
};

// Why `after` cannot follow `before` through `event`, or nothing.
std::optional<std::string> violation(const Snapshot& before, const Event& event,
                                     const Snapshot& after);

struct Failure {
    std::size_t index; // of the event after which the invariant broke
    std::string why;
};

std::optional<Failure> run(const SubjectFactory& make, const std::vector<Event>& events);

// The shortest prefix that fails, then single events and runs of events removed while it still
// fails.
std::vector<Event> shrink(const SubjectFactory& make, std::vector<Event> events);

// Runs a storm and reports a failure with its seed and shrunk events; empty when all held.
std::string storm(const SubjectFactory& make, std::uint64_t seed, std::size_t count);

// YOMISUKE_STORM_SEED when set, else a fresh one.
std::uint64_t seedFromEnvironment();

} // namespace yomisuke::storm
