#pragma once

// An input capture: while it is the node manager's active capture it sees every mouse,
// keyboard, cursor and timer event first, wherever the pointer is. It begins with
// UI_NodeManager::BeginInputCapture (DoBeginCapture is called) and ends with EndInputCapture,
// by default when the captured press ends (the button comes up) or when the window loses the
// platform's mouse capture (DoEndCapture is called). Ending a capture from inside one of its
// own handlers is safe: the object is deleted once its handler has returned.
#include <boost/intrusive_ptr.hpp>

#include "platform/moxui/events/KeyboardEvent.h"
#include "platform/moxui/events/MouseEvent.h"

namespace moxui::ui {

class UI_Node;

class InputCapture {
public:
    InputCapture(boost::intrusive_ptr<UI_Node> node, MouseEvent const& press);
    virtual ~InputCapture();
    InputCapture(InputCapture const&) = delete;
    InputCapture& operator=(InputCapture const&) = delete;

    virtual void DoBeginCapture() {}
    virtual void DoEndCapture() {}
    // The base passes the event to the captured node (position in its coordinates) and ends
    // the capture when a button comes up. Returns true: a capture consumes what it sees.
    virtual bool DoMouseEvent(MouseEvent const& event);
    // The base passes the event to the captured node.
    virtual bool DoKeyboardEvent(KeyboardEvent const& event);
    // The base asks the captured node.
    virtual bool DoCursor(moxcore::PointT<float> const& point, ModifierFlags mods);
    // The base handles no timer: the timer's node gets it.
    virtual bool DoTimerNotify(long id);

    UI_Node* GetNode() const { return mNode.get(); }
    MouseEvent const& GetPressEvent() const { return mPress; }

private:
    boost::intrusive_ptr<UI_Node> mNode;
    MouseEvent mPress;
};

}  // namespace moxui::ui
