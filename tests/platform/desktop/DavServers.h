#pragma once
// The WebDAV servers players run, each started by a test on 127.0.0.1 with Basic authentication and its
// own configuration in a temporary folder: Apache with mod_dav_fs (and mod_dir, as Debian enables it),
// nginx with the dav-ext module, and rclone. A test running as root starts them as an unprivileged user.
// A server whose program is missing fails the test, naming the package: scripts/install-deps.sh
// installs them all.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "TestProcess.h"

namespace tvtest {

enum class DavServerKind { Apache, Nginx, Rclone };

inline const char* davServerName(DavServerKind k) {
    switch (k) {
    case DavServerKind::Apache: return "Apache";
    case DavServerKind::Nginx: return "Nginx";
    case DavServerKind::Rclone: return "Rclone";
    }
    return "?";
}

class DavServer {
public:
    static constexpr const char* kUser = "anna";
    static constexpr const char* kPassword = "c0rrect-h0rse";

    explicit DavServer(DavServerKind kind) : kind_(kind) {}

    // Empty when it serves; otherwise why not.
    std::string start() {
        const std::string program = kind_ == DavServerKind::Apache  ? "/usr/sbin/apache2"
                                    : kind_ == DavServerKind::Nginx ? "/usr/sbin/nginx"
                                                                    : "rclone";
        const char* package = kind_ == DavServerKind::Apache  ? "apache2"
                              : kind_ == DavServerKind::Nginx ? "nginx-light and libnginx-mod-http-dav-ext"
                                                              : "rclone";
        if (program[0] == '/' ? ::access(program.c_str(), X_OK) != 0 : !programOnPath(program))
            return program + " is missing: install " + package + " (scripts/install-deps.sh)";
        port_ = freeLoopbackPort();
        const std::filesystem::path dir = dir_.path();
        std::filesystem::create_directories(data());
        std::filesystem::create_directories(dir / "run");
        const std::string port = std::to_string(port_);
        std::vector<std::string> argv;
        if (kind_ == DavServerKind::Rclone) {
            argv = {"rclone", "serve", "webdav", data().string(), "--addr", "127.0.0.1:" + port, "--user", kUser,
                    "--pass", kPassword, "--config", "/dev/null"};
        } else {
            const std::string users = (dir / "users").string();
            const std::string make = "htpasswd -bcB '" + users + "' " + kUser + " " + kPassword + " >/dev/null 2>&1";
            if (std::system(make.c_str()) != 0) return "htpasswd (apache2-utils) could not write the user file";
            if (kind_ == DavServerKind::Apache) {
                const std::string mods = "/usr/lib/apache2/modules/";
                std::ofstream conf(dir / "httpd.conf");
                conf << "Listen 127.0.0.1:" << port << "\nServerName 127.0.0.1\n"
                     << "PidFile " << (dir / "run" / "httpd.pid").string() << "\n"
                     << "DefaultRuntimeDir " << (dir / "run").string() << "\n"
                     << "ErrorLog " << (dir / "run" / "error.log").string() << "\n";
                for (const char* m : {"mpm_event", "authn_core", "authn_file", "authz_core", "authz_user",
                                      "auth_basic", "dir", "dav", "dav_fs"})
                    conf << "LoadModule " << m << "_module " << mods << "mod_" << m << ".so\n";
                conf << "DocumentRoot " << data().string() << "\n"
                     << "DavLockDB " << (dir / "run" / "davlock").string() << "\n"
                     << "<Directory " << data().string() << ">\n  Dav On\n  AuthType Basic\n  AuthName tovrel\n"
                     << "  AuthUserFile " << users << "\n  Require valid-user\n</Directory>\n";
                argv = {"/usr/sbin/apache2", "-X", "-f", (dir / "httpd.conf").string()};
            } else {
                const std::string run = (dir / "run").string();
                std::ofstream conf(dir / "nginx.conf");
                conf << "daemon off;\nmaster_process off;\npid " << run << "/nginx.pid;\n"
                     << "error_log " << run << "/error.log;\n"
                     << "load_module /usr/lib/nginx/modules/ngx_http_dav_ext_module.so;\n"
                     << "events { worker_connections 64; }\nhttp {\n  access_log off;\n";
                for (const char* t : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"})
                    conf << "  " << t << "_temp_path " << run << "/" << t << ";\n";
                conf << "  server {\n    listen 127.0.0.1:" << port << ";\n    root " << data().string() << ";\n"
                     << "    location / {\n      auth_basic tovrel;\n      auth_basic_user_file " << users << ";\n"
                     << "      dav_methods PUT DELETE MKCOL COPY MOVE;\n      dav_ext_methods PROPFIND OPTIONS;\n"
                     << "    }\n  }\n}\n";
                argv = {"/usr/sbin/nginx", "-e", run + "/error.log", "-p", run, "-c", (dir / "nginx.conf").string()};
            }
        }
        handOver();
        server_ = std::make_unique<TestProcess>(argv, true);
        if (!waitForPort(port_, 15)) return std::string(davServerName(kind_)) + " did not start on port " + port;
        return {};
    }

    // The address of a collection `path` ("/tovrel", "/remote.php/dav/files/anna/") on this server.
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // The folder the server serves, as the test sees it.
    std::filesystem::path data() const { return dir_.path() / "data"; }
    // Files the test made under data() become the server's to change (when the test runs as root).
    void handOver() const {
        if (::geteuid() != 0) return;
        std::error_code ec;
        ::chown(dir_.path().c_str(), kUnprivilegedId, kUnprivilegedId);
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir_.path(), ec))
            ::chown(e.path().c_str(), kUnprivilegedId, kUnprivilegedId);
    }

private:
    DavServerKind kind_;
    TempDir dir_;
    int port_ = 0;
    std::unique_ptr<TestProcess> server_;
};

}  // namespace tvtest
