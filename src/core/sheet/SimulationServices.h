#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TIOBauteil;

// What the preparation and the run of a design ask of the main window and of
// the hardware and DDE subsystems. Those implement the interfaces and hand
// them to the root sheet; a part that is absent is simply skipped (no
// progress window, no hardware prepared, no DDE conversations opened).

// The progress window of a long preparation.
class SimulationProgress {
public:
    virtual ~SimulationProgress() = default;
    virtual void Show() = 0;
    virtual void SetCaption(const QString &caption) = 0;
    virtual void SetPosition(int percent) = 0;
    // Called once per object, segment and wire, so the window can stay
    // responsive; an implementation that runs the event loop should do so
    // only every few milliseconds, or a large design spends more time there
    // than in the preparation itself.
    virtual void KeepResponsive() = 0;
    virtual void Close() = 0;
};

// Hardware host components own an interface object with ports; a driver that
// waits for its device keeps the circuit stepping through a step callback.
class SimulationHardwareServices {
public:
    virtual ~SimulationHardwareServices() = default;
    virtual bool IsHardware(const TIOBauteil &component) const = 0;
    // Gives the component's interface and each of its ports the callback.
    virtual void SetStepCallback(TIOBauteil &component, std::function<void()> step) = 0;
    // The interface's own preparation, after its sheet's run lists are built.
    virtual void Prepare(TIOBauteil &component) = 0;
    // Around the start of all components (a run's start, the restart after
    // a dialog): what the devices report as they start is told together
    // when the start is over.
    virtual void StartBegins() {}
    virtual void StartEnds() {}
};

// A DDE client conversation; several client components with the same service
// and topic share one.
class DdeClientConversation {
public:
    virtual ~DdeClientConversation() = default;
    virtual QString Service() const = 0;
    virtual QString Topic() const = 0;
    // Links the conversation to a server; false when none answers.
    virtual bool SetLink(const QString &service, const QString &topic) = 0;
};

class SimulationDdeServices {
public:
    using ConversationList = std::vector<std::unique_ptr<DdeClientConversation>>;

    virtual ~SimulationDdeServices() = default;
    virtual bool IsDdeClient(const TIOBauteil &component) const = 0;
    virtual QString Service(const TIOBauteil &client) const = 0;
    virtual QString Topic(const TIOBauteil &client) const = 0;
    virtual std::unique_ptr<DdeClientConversation> CreateConversation() = 0;
    // The client keeps the conversation (nullptr: it forgets the one it had),
    // attaches its DDE item to it and takes the link state.
    virtual void Attach(TIOBauteil &client, DdeClientConversation *conversation, bool linked) = 0;
    // The program-wide list of open client conversations, owned by the
    // implementation (the main window).
    virtual ConversationList &Conversations() = 0;
};

// The services the root sheet uses while it prepares and runs a design; the
// inner sheets of macros use their root's.
struct SimulationServices {
    SimulationProgress *progress = nullptr;
    SimulationHardwareServices *hardware = nullptr;
    SimulationDdeServices *dde = nullptr;
};
