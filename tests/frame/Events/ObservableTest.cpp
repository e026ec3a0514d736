/*
 * Checks Observable in its forms: plain notifications, notifications with a parameter, and
 * requests answered by a callback with or without an argument. Probes and meddlers are registered
 * as handlers and write into a journal, so a test can compare which handlers ran and in what
 * order. Handlers sit in slots; removal leaves a gap that a later registration fills, and this
 * decides both the firing order and which callback answers a request. A fire works on the handlers
 * present when it began, so handlers may change or fire the observable they are registered on.
 */
#include "frame/Events/Observable.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "frame/Shared/LevelDataModel.h"
#include "frame/Shared/VehicleInfo.h"
#include "support/LogCapture.h"

using Keel::Events::Handler;
using Keel::Events::Observable;
using Keel::Events::ObserverType;

namespace {

// A handler owner that writes its name into a shared journal whenever one of its methods runs.
struct Probe {
    // Borrowed from the fixture; probes made by MakeProbe share it, so the order between different
    // owners can be read from one list.
    std::vector<std::string>* journal;
    std::string name;
    int answer = 0;

    void Notify() { journal->push_back(name); }
    void Other() { journal->push_back(name + "-other"); }
    void Take(const int& value) { journal->push_back(name + ":" + std::to_string(value)); }
    // Records the call before answering, so a test can tell a callback that was skipped from one
    // whose answer was dropped.
    int Answer() {
        journal->push_back(name);
        return answer;
    }
    // Mixes the argument into the result, so a right answer proves that the argument arrived: a
    // probe with answer 2 asked with 10 gives 12.
    int AnswerFor(const int& value) {
        journal->push_back(name + ":" + std::to_string(value));
        return answer + value;
    }
    // Writes the name first, so the journal shows that the handler was reached before the
    // exception left it.
    void Throw() {
        journal->push_back(name);
        throw std::runtime_error("handler failed");
    }
};

// A new fixture object is made for each test, so the journal starts empty.
class ObservableTest : public ::testing::Test {
protected:
    Probe MakeProbe(std::string name, int answer = 0) { return Probe{&journal, std::move(name), answer}; }
    std::vector<std::string> journal;
};

// Clears the journal before firing, so the returned copy holds the calls of this one fire and
// nothing from earlier ones.
std::vector<std::string> FireAndTake(const Observable<>& observable, std::vector<std::string>& journal) {
    journal.clear();
    observable.Fire();
    return journal;
}

}  // namespace

TEST_F(ObservableTest, NewHandlersGoToTheEndButTakeTheMostRecentlyVacatedSlotFirst) {
    Probe a = MakeProbe("A"), b = MakeProbe("B"), c = MakeProbe("C"), d = MakeProbe("D");
    Probe e = MakeProbe("E"), f = MakeProbe("F"), g = MakeProbe("G");
    Observable<> observable(ObserverType::Default);
    for (Probe* probe : {&a, &b, &c, &d}) observable += Handler(probe, &Probe::Notify);
    EXPECT_EQ(FireAndTake(observable, journal), (std::vector<std::string>{"A", "B", "C", "D"}));

    observable -= Handler(&b, &Probe::Notify);
    observable -= Handler(&c, &Probe::Notify);  // vacated last, so reused first
    // B left slot 1 and then C left slot 2, so E takes slot 2, F takes slot 1, and G, with no gap
    // left, goes to the end. Read by slot that gives A, F, E, D, G.
    observable += Handler(&e, &Probe::Notify);
    observable += Handler(&f, &Probe::Notify);
    observable += Handler(&g, &Probe::Notify);
    EXPECT_EQ(FireAndTake(observable, journal), (std::vector<std::string>{"A", "F", "E", "D", "G"}));
}

TEST_F(ObservableTest, TheFirstCallbackIsTheOneInTheFirstSlot) {
    Probe x = MakeProbe("X", 1), y = MakeProbe("Y", 2), z = MakeProbe("Z", 3);
    Observable<int> request(ObserverType::Callback);
    request += Handler(&x, &Probe::Answer);
    request += Handler(&y, &Probe::Answer);
    EXPECT_EQ(request.Fire(), 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"X"})) << "the second callback is never called";

    // The gap in slot 0 is skipped and Y in slot 1 answers, until Z fills that gap and comes first
    // again.
    request -= Handler(&x, &Probe::Answer);
    EXPECT_EQ(request.Fire(), 2);
    request += Handler(&z, &Probe::Answer);  // takes X's old slot, ahead of Y
    EXPECT_EQ(request.Fire(), 3);

    Observable<int, int> requestWith(ObserverType::CallbackAndParameter);
    // Y is registered first here, so it alone is asked, and 2 + 10 gives 12.
    requestWith += Handler(&y, &Probe::AnswerFor);
    requestWith += Handler(&z, &Probe::AnswerFor);
    journal.clear();
    EXPECT_EQ(requestWith.Fire(10), 12);
    EXPECT_EQ(journal, (std::vector<std::string>{"Y:10"}));
}

TEST_F(ObservableTest, HandlersAreEqualExactlyWhenOwnerAndMethodAreTheSame) {
    Probe a = MakeProbe("A"), b = MakeProbe("B");
    Observable<> observable(ObserverType::Default);
    observable += Handler(&a, &Probe::Notify);
    observable += Handler(&a, &Probe::Notify);  // already there
    observable += Handler(&b, &Probe::Notify);
    // The same owner with another method is a different handler, so it gets a slot of its own.
    observable += Handler(&a, &Probe::Other);
    EXPECT_EQ(FireAndTake(observable, journal), (std::vector<std::string>{"A", "B", "A-other"}));

    observable -= Handler(&a, &Probe::Notify);  // a newly built handler removes the registered one
    EXPECT_EQ(FireAndTake(observable, journal), (std::vector<std::string>{"B", "A-other"}));
    observable -= Handler(&a, &Probe::Notify);  // absent: nothing happens
    EXPECT_EQ(FireAndTake(observable, journal), (std::vector<std::string>{"B", "A-other"}));
}

namespace {
struct Base {
    int calls = 0;
    void Hit() { ++calls; }
    int Peek() const { return calls; }
};
// Takes up space ahead of Base inside Derived, so that a Derived pointer and a Base pointer to one
// object hold different addresses.
struct Other {
    int padding = 0;
};
struct Derived : Other, Base {};
int freeCalls = 0;
void FreeHit() {
    ++freeCalls;
}
// Adds 100 where FreeHit adds 1, so the total tells which of the two functions ran.
void OtherFreeHit() {
    freeCalls += 100;
}
}  // namespace

TEST(ObservableHandlers, OwnerIdentityDoesNotDependOnThePointerTypeUsed) {
    // Base is not at offset 0 of Derived: the handler must still know both pointers name one owner.
    Derived derived;
    Observable<> observable(ObserverType::Default);
    observable += Handler(&derived, &Base::Hit);
    // Refused as a duplicate although the raw pointer differs, so the fire below counts one call
    // instead of two.
    observable += Handler(static_cast<Base*>(&derived), &Base::Hit);
    observable.Fire();
    EXPECT_EQ(derived.calls, 1);
    // Hit is inherited, so &Derived::Hit has the type of a Base member pointer and names the same
    // method. The removal matches, and the second fire leaves the count at 1.
    observable -= Handler(static_cast<Base*>(&derived), &Derived::Hit);
    observable.Fire();
    EXPECT_EQ(derived.calls, 1);
}

TEST(ObservableHandlers, FreeFunctionsAndConstMethodsRegisterAndUnregister) {
    // The counter is shared by the whole file, so it is reset before the sums are checked: both
    // functions give 101, and OtherFreeHit alone then brings it to 201.
    freeCalls = 0;
    Observable<> observable(ObserverType::Default);
    observable += Handler(&FreeHit);
    observable += Handler(&OtherFreeHit);
    observable.Fire();
    EXPECT_EQ(freeCalls, 101);
    observable -= Handler(&FreeHit);
    observable.Fire();
    EXPECT_EQ(freeCalls, 201);

    // The 7 initialises calls, which Peek returns, so the request answers 7 while registered and
    // the zero value afterwards.
    const Base base{7};
    Observable<int> request(ObserverType::Callback);
    request += Handler(&base, &Base::Peek);
    EXPECT_EQ(request.Fire(), 7);
    request -= Handler(&base, &Base::Peek);
    EXPECT_EQ(request.Fire(), 0);
}

TEST(ObservableHandlers, AHandlerWithoutOwnerIsRefusedWhereItIsWritten) {
    Observable<> observable(ObserverType::Default);
    Base* nobody = nullptr;
    // The exception leaves the observable empty, so the fire that follows has no null owner to
    // call through.
    EXPECT_THROW(observable += Handler(nobody, &Base::Hit), std::invalid_argument);
    observable.Fire();
}

TEST(ObservableZeroValues, RequestsWithoutCallbackAnswerTheZeroValue) {
    // Covers numbers, a flag, a pointer, a vector and the game's own models, since callers use the
    // result of a request without first asking whether anyone answers it.
    EXPECT_EQ(Observable<int>(ObserverType::Callback).Fire(), 0);
    EXPECT_FALSE(Observable<bool>(ObserverType::Callback).Fire());
    EXPECT_EQ(Observable<Probe*>(ObserverType::Callback).Fire(), nullptr);
    EXPECT_EQ(Observable<float>(ObserverType::Callback).Fire(), 0.0f);
    engine::Vector3 position = Observable<engine::Vector3>(ObserverType::Callback).Fire();
    EXPECT_EQ(position.x, 0.0f);
    EXPECT_EQ(position.y, 0.0f);
    EXPECT_EQ(position.z, 0.0f);

    LevelDataModel level = Observable<LevelDataModel>(ObserverType::Callback).Fire();
    EXPECT_EQ(level.LevelId(), 0);
    EXPECT_EQ(level.GameType().GameName, "");
    EXPECT_FALSE(level.IsVIP());
    EXPECT_FALSE(Observable<VehicleInfo>(ObserverType::Callback).Fire().VehicleTransform);

    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((Observable<int, int>(ObserverType::CallbackAndParameter).Fire(5)), 0);
    EXPECT_EQ(
        (Observable<int, LevelDataModel>(ObserverType::CallbackAndParameter).Fire(5).GameType().GameName),
        "");
}

TEST_F(ObservableTest, NotificationsWithoutHandlersDoNothing) {
    Observable<>(ObserverType::Default).Fire();
    Observable<int>(ObserverType::Parameter).Fire(3);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ObservableTest, AWrongHandlerKindLeavesTheObservableAsItIsAndWarnsWithBothTypeNames) {
    Probe probe = MakeProbe("P", 9);
    // Expected when a parameter handler meets a request: the first name is the kind of the
    // handler, the second the kind of the observable. The neighbouring literals join into one line
    // of text.
    const std::string asParameter =
        "<color=red>ERROR: </color> Registering/Un-Registering Invalid Observer of type 'Parameter', type "
        "must be "
        "'Callback'";
    // The mirrored case, a callback offered to a notification.
    const std::string asCallback =
        "<color=red>ERROR: </color> Registering/Un-Registering Invalid Observer of type 'Callback', type "
        "must be "
        "'Parameter'";

    // Observable<int> has two ways to fire: Fire() asks a callback for an int, and Fire(value)
    // passes an int to parameter handlers. The kind given at construction decides which sort of
    // handler it accepts.
    Observable<int> request(ObserverType::Callback);
    Observable<int> notification(ObserverType::Parameter);
    request += Handler(&probe, &Probe::Answer);
    notification += Handler(&probe, &Probe::Take);

    struct Case {
        const char* what;
        std::function<void()> misuse;
        std::string warning;
    };
    const std::vector<Case> cases = {
        {"parameter handler added to a request", [&] { request += Handler(&probe, &Probe::Take); },
         asParameter},
        {"parameter handler removed from a request", [&] { request -= Handler(&probe, &Probe::Take); },
         asParameter},
        {"callback added to a notification", [&] { notification += Handler(&probe, &Probe::Answer); },
         asCallback},
        {"callback removed from a notification", [&] { notification -= Handler(&probe, &Probe::Answer); },
         asCallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case, so exactly one warning must come from this misuse alone.
        testsupport::LogCapture log;
        c.misuse();
        // Has to stop the test on failure, because the next checks read the first line.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, engine::LogLevel::Warning);
        EXPECT_EQ(log.lines[0].text, c.warning);
    }

    journal.clear();
    // Nothing was added or removed by the misuses above: the request still answers 9, the
    // notification still passes 4 to its one handler, and each of the two crossed fires finds
    // nothing to run.
    request.Fire(4);  // the parameter set of a request stays empty
    notification.Fire(4);
    EXPECT_EQ(request.Fire(), 9);
    EXPECT_EQ(notification.Fire(), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"P:4", "P"}));
}

TEST_F(ObservableTest, TheBaseAndTheTwoTypeFormsTakeAnyHandlerWithoutACheck) {
    Probe probe = MakeProbe("P", 1);
    // Listens from before the first registration, so a warning from either mismatched kind would
    // be caught.
    testsupport::LogCapture log;
    Observable<> plain(ObserverType::Callback);  // the kind given does not matter to the base
    plain += Handler(&probe, &Probe::Notify);
    Observable<int, int> requestWith(ObserverType::Default);
    requestWith += Handler(&probe, &Probe::AnswerFor);
    plain.Fire();
    EXPECT_EQ(requestWith.Fire(2), 3);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(journal, (std::vector<std::string>{"P", "P:2"}));
}

TEST_F(ObservableTest, RightHandlerKindsLogNothing) {
    Probe probe = MakeProbe("P");
    // Removal checks the kind as well as adding does, so both are done while the log is captured.
    testsupport::LogCapture log;
    Observable<int> request(ObserverType::Callback);
    Observable<int> notification(ObserverType::Parameter);
    request += Handler(&probe, &Probe::Answer);
    request -= Handler(&probe, &Probe::Answer);
    notification += Handler(&probe, &Probe::Take);
    notification -= Handler(&probe, &Probe::Take);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ObservableTest, AnExceptionEndsTheWalkAndReachesTheCaller) {
    Probe first = MakeProbe("1"), second = MakeProbe("2"), third = MakeProbe("3");
    Observable<> observable(ObserverType::Default);
    observable += Handler(&first, &Probe::Notify);
    observable += Handler(&second, &Probe::Throw);
    observable += Handler(&third, &Probe::Notify);
    // The second handler throws, so the third is not reached and the journal stops at 2. The
    // handlers themselves stay registered, the throwing one too, until it is removed below.
    EXPECT_THROW(observable.Fire(), std::runtime_error);
    EXPECT_EQ(journal, (std::vector<std::string>{"1", "2"}));

    // The observable stays usable and keeps its handlers.
    observable -= Handler(&second, &Probe::Throw);
    EXPECT_EQ(FireAndTake(observable, journal), (std::vector<std::string>{"1", "3"}));
}

TEST_F(ObservableTest, RegistrationReturnsTheObservableItself) {
    Probe probe = MakeProbe("P");
    Observable<int> notification(ObserverType::Parameter);
    // Compares addresses: the operators change the observable in place and return a reference to
    // it, which is why the assignments below are assignments to itself and are allowed.
    EXPECT_EQ(&(notification + Handler(&probe, &Probe::Take)), &notification);
    notification = notification - Handler(&probe, &Probe::Take);
    notification = notification + Handler(&probe, &Probe::Take);
    notification.Fire(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"P:1"}));

    // Assigning a different observable throws, even one of the same kind.
    Observable<int> other(ObserverType::Parameter);
    EXPECT_THROW(notification = other, std::logic_error) << "a field is never replaced by another observable";
}

namespace {
// Changes the observable it is registered on while that observable fires.
struct Meddler {
    Observable<>* observable;
    std::vector<std::string>* journal;
    Probe* victim;
    Probe* newcomer;
    // Counts the calls of FireAgainOnce, so that only the first one fires again and the recursion
    // ends.
    int depth = 0;

    void RemoveVictim() {
        journal->push_back("remove");
        *observable -= Handler(victim, &Probe::Notify);
    }
    void AddNewcomer() {
        journal->push_back("add");
        *observable += Handler(newcomer, &Probe::Notify);
    }
    // Removes the very handler that is running, which must not disturb the fire under way.
    void RemoveSelf() {
        journal->push_back("self");
        *observable -= Handler(this, &Meddler::RemoveSelf);
    }
    void FireAgainOnce() {
        journal->push_back("again");
        // The outer call sees 0 and fires; the nested call sees 1 and only writes its entry.
        if (depth++ == 0) observable->Fire();
    }
};
}  // namespace

TEST_F(ObservableTest, AFireWalksTheHandlersAsTheyWereWhenItStarted) {
    Probe victim = MakeProbe("victim"), newcomer = MakeProbe("newcomer");
    Observable<> observable(ObserverType::Default);
    // The four handlers below take slots 0 to 3. In the first fire the victim leaves slot 2, the
    // newcomer moves in and RemoveSelf frees slot 3. In the second, removing the absent victim and
    // adding the present newcomer again both do nothing, so the newcomer runs once.
    Meddler meddler{&observable, &journal, &victim, &newcomer};
    observable += Handler(&meddler, &Meddler::RemoveVictim);
    observable += Handler(&meddler, &Meddler::AddNewcomer);
    observable += Handler(&victim, &Probe::Notify);
    observable += Handler(&meddler, &Meddler::RemoveSelf);

    // Removed during the fire: still runs in it. Added during it: waits for the next.
    EXPECT_EQ(FireAndTake(observable, journal),
              (std::vector<std::string>{"remove", "add", "victim", "self"}));
    // The newcomer sits in the victim's old slot; the meddler's own slot is free again.
    EXPECT_EQ(FireAndTake(observable, journal), (std::vector<std::string>{"remove", "add", "newcomer"}));
}

TEST_F(ObservableTest, AHandlerMayFireItsOwnObservableAgain) {
    Probe after = MakeProbe("after");
    Observable<> observable(ObserverType::Default);
    // FireAgainOnce uses neither the victim nor the newcomer, so both may be null here.
    Meddler meddler{&observable, &journal, nullptr, nullptr};
    // The nested fire runs to its end inside the first handler: again, then again and after from
    // the nested fire, then after from the outer one.
    observable += Handler(&meddler, &Meddler::FireAgainOnce);
    observable += Handler(&after, &Probe::Notify);
    EXPECT_EQ(FireAndTake(observable, journal),
              (std::vector<std::string>{"again", "again", "after", "after"}));
}
