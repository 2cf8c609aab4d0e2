// A node of the message tree: a parent link and a synchronous message call
// that climbs the parent chain until some handler takes the message. There
// is no queue; SendMessage runs on the caller's thread.
#pragma once

#include "core/Debug.h"

class MessageHandler : public Debug {
public:
    MessageHandler();
    explicit MessageHandler(MessageHandler* parent);
    ~MessageHandler() override;

    virtual void SetParent(MessageHandler* parent);
    virtual MessageHandler* GetParent() const { return _parent; }
    virtual bool HasParent() const { return GetParent() != nullptr; }
    virtual bool SendMessage(unsigned id, void* p1, void* p2, void* p3, void* p4);
    virtual bool OnMessage(unsigned id, void* p1, void* p2, void* p3, void* p4);
    virtual void OnAddChild(MessageHandler* child);
    virtual void OnRemoveChild(MessageHandler* child);

    static unsigned GetNextMSGID();

    static unsigned MSGID_AddChild;
    static unsigned MSGID_RemoveChild;

private:
    MessageHandler* _parent = nullptr;   // not owned

    static unsigned _nextMSGID;
};
