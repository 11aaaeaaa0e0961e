#pragma once

#include <string>
#include <string_view>

namespace alinhavo {

enum class TDatabaseServer { Firebird, PostgreSql };

/// Where a database is found, as the command line and the configuration write it.
///
///     dados/fabrica.fdb                             a Firebird file, opened by this process itself
///     firebird://user:password@host:port/path       a Firebird server; a path without a further slash is an alias
///     postgresql://user:password@host:port/name     any URI that libpq understands
struct TDatabaseAddress {
    TDatabaseServer server = TDatabaseServer::Firebird;
    std::string uri; ///< PostgreSQL: as written
    std::string host; ///< Firebird: of the server; empty when this process opens the file
    std::string port; ///< empty: the usual one
    std::string path; ///< Firebird: the file or alias
    std::string name; ///< PostgreSQL: the database
    std::string user; ///< Firebird: empty when the address names none
    std::string password;

    /// Raises EDatabaseError (Connection) when the text is no address.
    static TDatabaseAddress Parse(std::string_view text);

    bool IsEmbedded() const { return server == TDatabaseServer::Firebird && host.empty(); }
    /// For messages and logs: without the password.
    std::string Text() const;
};

} // namespace alinhavo
