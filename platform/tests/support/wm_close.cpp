// velmor_wm_close WINDOW: asks the window to close as a window manager does
// when the user clicks its close button (the ICCCM WM_DELETE_WINDOW message),
// for the process tests on a private X server, where no window manager runs
// (xdotool's windowclose destroys the window instead, which Qt takes for no
// close). Exit status: 0 once the X server has the message, 1 otherwise.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  const auto cookie = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(xcb_intern_atom_reply(c, cookie, nullptr),
                                                                             &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: velmor_wm_close WINDOW\n", stderr);
    return 2;
  }
  const xcb_window_t window = static_cast<xcb_window_t>(std::stoul(argv[1], nullptr, 0));
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fputs("velmor_wm_close: no X server\n", stderr);
    return 1;
  }
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = atom(c, "WM_PROTOCOLS");
  message.data.data32[0] = atom(c, "WM_DELETE_WINDOW");
  message.data.data32[1] = XCB_CURRENT_TIME;
  const auto sent = xcb_send_event_checked(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
  const std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(xcb_request_check(c, sent), &std::free);
  xcb_disconnect(c);
  if (error) {
    std::fprintf(stderr, "velmor_wm_close: window %s: X error %d\n", argv[1], error->error_code);
    return 1;
  }
  return 0;
}
