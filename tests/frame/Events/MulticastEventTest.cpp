/*
 * Checks MulticastEvent as an ordered list of handlers: duplicates are kept, removal takes the
 * last match, and a raise is not affected by changes made during it. Probes write what they
 * receive into a shared journal, and the tests compare that journal with the expected order.
 */
#include "frame/Events/MulticastEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Keel::Events::Handler;
using Keel::Events::MulticastEvent;

namespace {

struct Probe {
    std::vector<std::string>* journal;
    std::string name;
    void Take(const int& value) { journal->push_back(name + ":" + std::to_string(value)); }
    void TakeBoth(const int& value, const std::string& reason) {
        journal->push_back(name + ":" + std::to_string(value) + ":" + reason);
    }
};

// Changes the event from inside one of its own handlers, removing one probe and adding another.
struct Meddler {
    MulticastEvent<int>* event;
    std::vector<std::string>* journal;
    Probe* victim;
    Probe* newcomer;
    void Meddle(const int&) {
        journal->push_back("meddle");
        *event -= Handler(victim, &Probe::Take);
        *event += Handler(newcomer, &Probe::Take);
    }
};

}  // namespace

TEST(MulticastEvent, HandlersRunInTheOrderTheyWereAddedAndALaterRemovalTakesTheLastOccurrence) {
    std::vector<std::string> journal;
    Probe a{&journal, "A"}, b{&journal, "B"};
    MulticastEvent<int> event;
    event.Invoke(1);  // nobody listening: nothing happens
    EXPECT_FALSE(event.HasHandlers());

    event += Handler(&a, &Probe::Take);
    event += Handler(&b, &Probe::Take);
    event += Handler(&a, &Probe::Take);  // a list: the same handler twice runs twice
    event.Invoke(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"A:1", "B:1", "A:1"}));

    journal.clear();
    // Removing the last A from A, B, A leaves A, B; taking the first would have left B, A.
    event -= Handler(&a, &Probe::Take);
    event.Invoke(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"A:2", "B:2"}));

    journal.clear();
    event -= Handler(&a, &Probe::Take);
    event -= Handler(&a, &Probe::Take);  // absent: nothing happens
    event.Invoke(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"B:3"}));
}

TEST(MulticastEvent, ARaiseWalksTheHandlersAsTheyWereWhenItStarted) {
    std::vector<std::string> journal;
    Probe victim{&journal, "victim"}, newcomer{&journal, "newcomer"};
    MulticastEvent<int> event;
    Meddler meddler{&event, &journal, &victim, &newcomer};
    event += Handler(&meddler, &Meddler::Meddle);
    event += Handler(&victim, &Probe::Take);

    // The running raise still reaches the victim and skips the newcomer; the change shows from the
    // next raise on.
    event.Invoke(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"meddle", "victim:1"}));
    journal.clear();
    // Taken off first, since a second run would add the newcomer once more.
    event -= Handler(&meddler, &Meddler::Meddle);
    event.Invoke(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"newcomer:2"}));
}

TEST(MulticastEvent, CarriesSeveralArguments) {
    std::vector<std::string> journal;
    Probe probe{&journal, "P"};
    MulticastEvent<int, std::string> event;
    event += Handler(&probe, &Probe::TakeBoth);
    event.Invoke(4, "no cash");
    EXPECT_EQ(journal, (std::vector<std::string>{"P:4:no cash"}));
}
