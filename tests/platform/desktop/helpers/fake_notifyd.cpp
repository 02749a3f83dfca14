// A stand-in for the desktop's notification daemon on a private test bus: owns
// org.freedesktop.Notifications on the bus given as the first argument and prints one line per call
// on standard output ("ready", "notify ID APP|SUMMARY|BODY", "close ID"), flushed at once.
#include <gio/gio.h>

#include <cstdio>

namespace {

// GDBus checks calls against this description before onCall runs, so the formats used there must
// match these argument types.
const char* kIntrospection = R"(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/><arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
  </interface>
</node>)";

// Each Notify takes the next number, which makes the printed ids predictable. Calls arrive one at
// a time on the main loop, so no lock is needed.
guint32 g_next = 1;

// Every branch must answer the invocation, or the caller would wait until its timeout.
void onCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant* params,
            GDBusMethodInvocation* invocation, gpointer) {
    if (g_strcmp0(method, "Notify") == 0) {
        const gchar *app, *icon, *summary, *body;
        guint32 replaces;
        GVariant *actions, *hints;
        gint32 timeout;
        // The & strings are borrowed from params and must not be freed, whereas each @ value is a
        // new reference that is released below.
        g_variant_get(params, "(&su&s&s&s@as@a{sv}i)", &app, &replaces, &icon, &summary, &body, &actions, &hints,
                      &timeout);
        const guint32 id = g_next++;
        // Escaping turns a line break in the body into the two characters \n, so one call stays
        // one output line for readLine.
        gchar* escaped = g_strescape(body, nullptr);
        std::printf("notify %u %s|%s|%s\n", id, app, summary, escaped);
        // Standard output is a pipe here and would otherwise be buffered in blocks, leaving the
        // test waiting. The line goes out before the reply, so it is there once the caller has its
        // answer.
        std::fflush(stdout);
        g_free(escaped);
        g_variant_unref(actions);
        g_variant_unref(hints);
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", id));
    } else if (g_strcmp0(method, "CloseNotification") == 0) {
        guint32 id;
        g_variant_get(params, "(u)", &id);
        std::printf("close %u\n", id);
        std::fflush(stdout);
        // A null value sends an empty reply, which matches a method declared with no results.
        g_dbus_method_invocation_return_value(invocation, nullptr);
    } else if (g_strcmp0(method, "GetCapabilities") == 0) {
        // The list ends with a null pointer because ^as builds the array from a null-terminated
        // one.
        const gchar* caps[] = {"body", nullptr};
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", caps));
    } else {
        // Of the four methods described above only GetServerInformation is left here, and it
        // returns four strings.
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(ssss)", "fake", "tovrel-tests", "1", "1.2"));
    }
}

}  // namespace

// Exits with 2 when the address is missing and with 1 when the bus cannot be reached or the name
// request fails. In those cases "ready" is not printed, so a waiting test sees the pipe end.
int main(int argc, char** argv) {
    if (argc < 2) return 2;
    GError* error = nullptr;
    // The first flag performs the client's side of the authentication; the second says the peer is
    // a message bus, so GDBus greets it and gets a unique name before other calls are made.
    GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
        argv[1],
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    if (!bus) {
        std::fprintf(stderr, "fake_notifyd: %s\n", error->message);
        return 1;
    }
    GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
    // The two null handlers are for reading and writing properties, of which the interface has
    // none.
    static const GDBusInterfaceVTable vtable = {onCall, nullptr, nullptr, {nullptr}};
    // The object is registered before the name is requested, so whoever finds the name also finds
    // the object behind it.
    g_dbus_connection_register_object(bus, "/org/freedesktop/Notifications", info->interfaces[0], &vtable, nullptr,
                                      nullptr, nullptr);
    GVariant* r = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                              "RequestName", g_variant_new("(su)", "org.freedesktop.Notifications", 4u),
                                              G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
    if (!r) {
        std::fprintf(stderr, "fake_notifyd: %s\n", error->message);
        return 1;
    }
    g_variant_unref(r);
    std::printf("ready\n");
    std::fflush(stdout);
    // Calls are delivered while this loop runs. Nothing here quits it; the process ends when the
    // test kills it.
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_main_loop_run(loop);
    return 0;
}
