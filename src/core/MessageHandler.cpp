#include "core/MessageHandler.h"

// The two built-in ids are handed out first, so they are 0 and 1. Defined in
// this order in one file, so their initialisation order is fixed.
unsigned MessageHandler::_nextMSGID = 0;
unsigned MessageHandler::MSGID_AddChild = MessageHandler::GetNextMSGID();
unsigned MessageHandler::MSGID_RemoveChild = MessageHandler::GetNextMSGID();

MessageHandler::MessageHandler()
{
    SetName(u"MessageHandler");
}

MessageHandler::MessageHandler(MessageHandler* parent)
{
    SetName(u"MessageHandler");
    // Called directly: no derived SetParent exists yet during construction.
    MessageHandler::SetParent(parent);
}

MessageHandler::~MessageHandler()
{
    MessageHandler::SetParent(nullptr);
}

unsigned MessageHandler::GetNextMSGID()
{
    return _nextMSGID++;
}

void MessageHandler::SetParent(MessageHandler* parent)
{
    if (_parent) {
        // Not handled here (p1 is the parent), so it climbs to the parent.
        SendMessage(MSGID_RemoveChild, _parent, this, nullptr, nullptr);
    }
    _parent = parent;
    if (_parent) {
        SendMessage(MSGID_AddChild, _parent, this, nullptr, nullptr);
    }
}

bool MessageHandler::SendMessage(unsigned id, void* p1, void* p2, void* p3, void* p4)
{
    if (OnMessage(id, p1, p2, p3, p4)) {
        return true;
    }
    if (HasParent()) {
        return GetParent()->SendMessage(id, p1, p2, p3, p4);
    }
    return false;
}

bool MessageHandler::OnMessage(unsigned id, void* p1, void* p2, void*, void*)
{
    if (id == MSGID_AddChild && p1 == this) {
        OnAddChild(static_cast<MessageHandler*>(p2));
        return true;
    }
    if (id == MSGID_RemoveChild && p1 == this) {
        OnRemoveChild(static_cast<MessageHandler*>(p2));
        return true;
    }
    return false;
}

void MessageHandler::OnAddChild(MessageHandler*)
{
}

void MessageHandler::OnRemoveChild(MessageHandler*)
{
}
