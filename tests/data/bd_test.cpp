/*
 * Exercises the database layer and the schema migrations on real SQLite files: values are written
 * and read back, statements are made to fail, and files of earlier or foreign schemas are put
 * through the program's start. A connection is named by its file's path, and a test that then
 * touches the file by other means, such as a second connection or a journal written by hand,
 * closes it first with bd::cerrar_conexion. The migration tests build a file in some past state,
 * run the start on it, and compare its tables, columns and rows with a file made new. Helpers
 * between the tests turn schemas and rows into text lists, so that two files compare with one
 * equality.
 */
#include "data/bd.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "data/esquema.h"
#include "data/estado.h"
#include "plataforma/rutas.h"
#include "support/entorno.h"
#include "support/esquemas_antiguos.h"
#include "support/procesos_sqlite.h"

namespace calvidro {
namespace {

using prueba::ConBaseDeDatos;

// Checks what the fixture's set-up has already made; nothing is created here. The delivered row is
// the one with id 1.
TEST_F(ConBaseDeDatos, BothDatabasesAreCreatedWithTheDeliveredRow) {
    EXPECT_TRUE(QFile::exists(carpeta.filePath("datos.db")));
    EXPECT_TRUE(QFile::exists(carpeta.filePath("materiales.db")));
    // The table is spelled with other capitals than further down, which is the same name to
    // SQLite: it compares table names without case.
    EXPECT_EQ(bd::valor(datos(), "select version from DatosPorDefecto WHERE id=1").toString(),
              "1.0");
    const auto cols = bd::primera_fila(datos(), "select * from DatosProyecto");
    EXPECT_FALSE(cols);  // no projects yet
    const QSqlRecord r = bd::conexion(datos()).record("DatosProyecto");
    // the project's own design limits, its thin design's rooms, what its summary and its
    // budget are of
    ASSERT_EQ(r.count(), 28);
    // Indexes count from zero, so 12 is the thirteenth column and the last of the 28 is 27. The
    // place is checked as well as the name, because a migration that adds a column to a table puts
    // it after the existing ones.
    EXPECT_EQ(r.fieldName(0), "num_proyecto");
    EXPECT_EQ(r.fieldName(12), "tipo_calculo_cargas");
    EXPECT_EQ(r.fieldName(19), "tipoproyecto");
    EXPECT_EQ(r.fieldName(20), "resumen_generado");
    EXPECT_EQ(r.fieldName(21), "presupuesto_desfasado");
    EXPECT_EQ(r.fieldName(22), "lmax_tubo20_proy");
    EXPECT_EQ(r.fieldName(25), "vq_locales_disenados");
    EXPECT_EQ(r.fieldName(26), "resumen_huella");
    EXPECT_EQ(bd::conexion(datos()).record("Datospordefecto").count(), 20);
}

// Text with a quote, a semicolon and SQL in it goes in as bound values and never becomes part of a
// statement. That the same text comes back and the delete still finds the table shows that nothing
// in it was run.
TEST_F(ConBaseDeDatos, ApostropheRoundTrip) {
    const QString numero = "O'Donnell 7";
    const QString ref = "Casa d'en Pere; DROP TABLE DatosProyecto; --";
    bd::ejecutar(datos(), "insert into DatosProyecto (num_proyecto, referencia) values (?, ?)",
                 {numero, ref});
    EXPECT_EQ(
        bd::valor(datos(), "select referencia from DatosProyecto where num_proyecto = ?", {numero})
            .toString(),
        ref);
    bd::ejecutar(datos(), "delete from DatosProyecto where num_proyecto = ?", {numero});
    EXPECT_FALSE(
        bd::existe(datos(), "select 1 from DatosProyecto where num_proyecto = ?", {numero}));
}

// The next identifier comes from the highest one stored, not from the count or the last row: after
// 7 and then 3 it is 8. An empty table starts at 1.
TEST_F(ConBaseDeDatos, NextIdIsHighestPlusOne) {
    bd::ejecutar(datos(), "create table t (id integer)");
    EXPECT_EQ(bd::siguiente_id(datos(), "t", "id"), 1);
    bd::ejecutar(datos(), "insert into t values (7), (3)");
    EXPECT_EQ(bd::siguiente_id(datos(), "t", "id"), 8);
    // A table name cannot be bound and has to go into the statement's text, so one that holds more
    // than a name must end in an error.
    EXPECT_THROW(bd::siguiente_id(datos(), "t; drop table t", "id"), bd::ErrorBd);
}

// Column names and values pair up by their place in the two lists, whatever the order of the
// columns in the table: "Salón" goes to nombre and 4 to id.
TEST_F(ConBaseDeDatos, InsertsOneRowOfTheNamedColumnsOnly) {
    bd::ejecutar(datos(), "create table t (id integer, nombre text)");
    bd::insertar(datos(), "t", {"nombre", "id"}, {"Salón", 4});
    EXPECT_EQ(bd::valor(datos(), "select nombre from t where id = 4").toString(), "Salón");
    // The bad text is tried as the table and then as a column. The count of 1 afterwards shows
    // that the table is still there and that neither call added a row.
    EXPECT_THROW(bd::insertar(datos(), "t; drop table t", {"id"}, {1}), bd::ErrorBd);
    EXPECT_THROW(bd::insertar(datos(), "t", {"id) values (1); --"}, {1}), bd::ErrorBd);
    EXPECT_EQ(bd::valor(datos(), "select count(*) from t").toInt(), 1);
}

// Every way a value reaches the database refuses an infinite number or one that is none,
// storing nothing.
TEST_F(ConBaseDeDatos, RowWritersNeverStoreANumberThatIsNotFinite) {
    bd::ejecutar(datos(), "create table t (id integer, x real)");
    const double inf = std::numeric_limits<double>::infinity();
    // Each writer is given the row {1, bad number}. All of them must refuse it with the same
    // notice, although they reach the database by different calls.
    const std::pair<const char*, std::function<void(const QVariantList&)>> escritores[] = {
        {"insertar",
         [&](const QVariantList& v) {
             bd::insertar(datos(), "t", {"id", "x"}, v);
         }},
        {"ejecutar",
         [&](const QVariantList& v) {
             bd::ejecutar(datos(), "insert into t (id, x) values (?, ?)", v);
         }},
        {"ejecutar, float",
         [&](const QVariantList& v) {
             // The value travels as a float, which is a type of its own inside a QVariant and so
             // needs its own check; narrowing keeps an infinity infinite and a NaN a NaN.
             bd::ejecutar(datos(), "insert into t (id, x) values (?, ?)",
                          {v[0], static_cast<float>(v[1].toDouble())});
         }},
        {"ejecutar, with a wrong count of values",
         [&](const QVariantList& v) {
             // Three values for two places: the notice looked for below is the one about the
             // number, so it has to win over the complaint about the count.
             bd::ejecutar(datos(), "insert into t (id, x) values (?, ?)", v + QVariantList{1});
         }},
        {"sentencia",
         [&](const QVariantList& v) {
             bd::Sentencia s(datos(), "insert into t (id, x) values (?, ?)");
             s.ejecutar(v);
         }},
        {"a transaction of several rows",
         [&](const QVariantList& v) {
             bd::en_transaccion(datos(), [&] {
                 // This row is valid and goes in first. The update then fails, and the count of
                 // zero holds only if the whole transaction is undone.
                 bd::ejecutar(datos(), "insert into t (id, x) values (?, ?)", {2, 1.5});
                 bd::ejecutar(datos(), "update t set x = ? where id = ?", {v[1], 2});
             });
         }},
        {"lectura",
         [&](const QVariantList& v) {
             // A read stores nothing, but its values are bound in the same way; the refusal comes
             // from the constructor, before any row is asked for.
             bd::Lectura l(datos(), "select 1 from t where id = ? and x = ?", v);
         }},
    };
    for (const auto& [nombre, escribir] : escritores)
        for (const double malo : {inf, -inf, std::numeric_limits<double>::quiet_NaN()}) {
            SCOPED_TRACE(nombre);
            SCOPED_TRACE(malo);
            // Caught by hand instead of with EXPECT_THROW so that the notice shown to the user can
            // be examined too.
            try {
                escribir({1, malo});
                ADD_FAILURE() << "stored";
            } catch (const bd::ErrorBd& e) {
                EXPECT_TRUE(e.aviso().contains("no es un número válido"))
                    << e.aviso().toStdString();
            }
            EXPECT_EQ(bd::valor(datos(), "select count(*) from t").toInt(), 0);
        }
    // After all the refusals the table still takes a finite number.
    bd::insertar(datos(), "t", {"id", "x"}, {1, 2.5});
    EXPECT_DOUBLE_EQ(bd::valor(datos(), "select x from t").toDouble(), 2.5);
}

// A bulk writer stores every kind of value as a single-row write does, and is run again
// and again with the values of other rows.
TEST_F(ConBaseDeDatos, SentenciaStoresEachKindOfValueAsTheDriverDoes) {
    // The column v has no declared type, so SQLite applies no conversion and typeof(v) tells how
    // the value was bound.
    bd::ejecutar(datos(), "create table t (n integer, v)");
    // Several values sit where a careless conversion would show. -9007199254740993 has no exact
    // double and would turn into ...992 on its way through one; 4294967295 would become -1 as a
    // signed 32-bit integer; the byte array has a zero in the middle and must keep its three
    // bytes. A null text and an empty one are separate entries because they are stored
    // differently.
    const QVariantList valores = {
        QVariant(),
        QVariant(QString()),  // a null text is no text
        QString(""),
        QString("Salón d'Aragón"),
        7,
        true,
        -9007199254740993LL,
        4294967295U,
        2.5,
        QByteArray("a\0b", 3),
        1.25F,
        QDate(2026, 1, 2),
        QDate(),
        QStringList{"x", "y"},
        QString::fromUtf16(u"a\U0001F600b"),
        QString(QChar(0xD800)) + "x",  // alone, SQLite pairs it with the next unit
    };
    {
        bd::Sentencia s(datos(), "insert into t (n, v) values (?, ?)");
        for (int i = 0; i < valores.size(); ++i) s.ejecutar({i, valores[i]});
    }
    QStringList guardado;
    // quote() writes the value as an SQL literal, so a quote inside a text appears doubled and a
    // blob appears in hexadecimal.
    for (const QSqlRecord& r : bd::filas(datos(), "select typeof(v), quote(v) from t order by n"))
        guardado << r.value(0).toString() + ":" + r.value(1).toString();
    // True is stored as the integer 1, a float as the text '1.25' and a list of strings as an
    // empty text. For the last value SQLite joins the lone 0xD800 with the 'x' (0x78) after it:
    // 0x10000 + 0x78 is U+10078, whose four UTF-8 bytes are the ones given here.
    EXPECT_EQ(guardado.join(" "),
              "null:NULL null:NULL text:'' text:'Salón d''Aragón' integer:7 integer:1 "
              "integer:-9007199254740993 integer:4294967295 real:2.5 blob:X'610062' "
              "text:'1.25' text:'2026-01-02' null:NULL text:'' text:'a😀b' text:'" +
                  QString::fromUtf8("\xF0\x90\x81\xB8") + "'");
    // Bound where they are, the same values are stored the same.
    bd::ejecutar(datos(), "create table donde_estan (n integer, v)");
    {
        bd::Sentencia s(datos(), "insert into donde_estan (n, v) values (?, ?)");
        for (int i = 0; i < valores.size(); ++i) {
            // The row is passed as pointers, so n needs a variable that lives through the call.
            const QVariant n = i;
            const QVariant* fila[] = {&n, &valores[i]};
            s.ejecutar(fila);
        }
    }
    QStringList donde_estan;
    for (const QSqlRecord& r :
         bd::filas(datos(), "select typeof(v), quote(v) from donde_estan order by n"))
        donde_estan << r.value(0).toString() + ":" + r.value(1).toString();
    EXPECT_EQ(donde_estan, guardado);

    // Whatever the statement, a failure is an ErrorBd that names it.
    EXPECT_THROW(bd::Sentencia(datos(), "insert into no_existe values (?)"), bd::ErrorBd);
    // A Sentencia holds a single statement: a second one after the semicolon is refused at
    // construction, so its delete does not run.
    EXPECT_THROW(bd::Sentencia(datos(), "insert into t values (1, 2); delete from t"), bd::ErrorBd);
    // The rows already stored are numbered 0 to 15, so n = 1 now collides while n = 100 does not.
    bd::ejecutar(datos(), "create unique index t_n on t (n)");
    bd::Sentencia repetida(datos(), "insert into t (n, v) values (?, ?)");
    try {
        repetida.ejecutar({1, 1});
        ADD_FAILURE() << "stored";
    } catch (const bd::ErrorBd& e) {
        EXPECT_TRUE(e.detalles().contains("UNIQUE constraint failed")) << e.what();
        EXPECT_TRUE(e.detalles().contains("insert into t (n, v) values (?, ?)")) << e.what();
    }
    // The statement stays usable after a failed row.
    repetida.ejecutar({100, "sigue"});
    EXPECT_EQ(bd::valor(datos(), "select v from t where n = 100").toString(), "sigue");
    // The 16 values plus the row numbered 100 make 17; the failed row added nothing.
    EXPECT_EQ(bd::valor(datos(), "select count(*) from t").toInt(), valores.size() + 1);

    // A text repeated row after row, and others in its place, each stored as it is.
    bd::ejecutar(datos(), "delete from t");
    {
        bd::Sentencia s(datos(), "insert into t (n, v) values (?, ?)");
        QString cabecera = "Proyecto Ñ";
        // The copy shares its characters with cabecera until the change to cabecera[0] below,
        // which gives cabecera a buffer of its own and leaves the copy as it was.
        const QString copia = cabecera;
        for (int i = 0; i < 3; ++i) s.ejecutar({i, cabecera});
        // A null, and further down an integer, take the text's place for one row. The text that
        // follows has to be bound anew, even though it is the same object as before.
        s.ejecutar({3, QVariant()});
        s.ejecutar({4, cabecera});
        s.ejecutar({5, 7});
        s.ejecutar({6, cabecera});
        cabecera[0] = 'p';  // as long as before
        s.ejecutar({7, cabecera});
        s.ejecutar({8, copia});
        // Equal characters at another address: what is stored must depend on the content and not
        // on where the text lives.
        s.ejecutar({9, QStringLiteral("Proyecto Ñ")});
    }
    // group_concat leaves nulls out, so the null row is turned into '-' to keep its place in the
    // list.
    EXPECT_EQ(bd::valor(datos(),
                        "select group_concat(coalesce(v, '-'), '|') from (select v from "
                        "t order by n)")
                  .toString(),
              "Proyecto Ñ|Proyecto Ñ|Proyecto Ñ|-|Proyecto Ñ|7|Proyecto Ñ|proyecto Ñ|Proyecto Ñ|"
              "Proyecto Ñ");
}

// Values of plain types bound as they are store what the same values in a list store, a
// text repeated from row to row and another in its place included; an infinite number is
// refused before anything of its row is stored.
TEST_F(ConBaseDeDatos, SentenciaOfPlainValuesStoresWhatAListOfThemStores) {
    bd::ejecutar(datos(), "create table t (n integer, a, b, c)");
    // One row of the table; the types are those handed to ejecutar_fila without wrapping them in a
    // QVariant.
    struct Fila {
        int n;
        double a;
        QString b;
        QString c;
    };
    QString cabecera = "Proyecto Ñ";
    // The 7 and the 3 are doubles in this struct and must be stored as real, which typeof(a)
    // verifies. In the last row a separate but equal text takes the place of cabecera in b, while
    // cabecera itself moves to c.
    const std::vector<Fila> filas = {
        {1, 2.5, cabecera, "Salón d'Aragón"},
        {2, -0.0, cabecera, QString()},
        {3, 1e300, cabecera, ""},
        {4, 7, QString(), QString::fromUtf16(u"a\U0001F600b")},
        {5, 0.1, cabecera, QString(QChar(0xD800)) + "x"},
        {6, 3, QStringLiteral("Proyecto Ñ"), cabecera},
    };
    // Reads the rows and then empties the table, so the second way of writing starts from nothing
    // and any row found later is its own.
    const auto guardadas = [&] {
        QStringList r;
        for (const QSqlRecord& f : bd::filas(
                 datos(), "select n, typeof(a), quote(a), quote(b), quote(c) from t order by n"))
            r << f.value(0).toString() + f.value(1).toString() + f.value(2).toString() +
                     f.value(3).toString() + f.value(4).toString();
        bd::ejecutar(datos(), "delete from t");
        return r;
    };
    {
        bd::Sentencia s(datos(), "insert into t (n, a, b, c) values (?, ?, ?, ?)");
        for (const Fila& f : filas) s.ejecutar({f.n, f.a, f.b, f.c});
    }
    const QStringList de_lista = guardadas();
    {
        bd::Sentencia s(datos(), "insert into t (n, a, b, c) values (?, ?, ?, ?)");
        for (const Fila& f : filas) s.ejecutar_fila(f.n, f.a, f.b, f.c);
        // The bad number is the second value, after a valid n. Both refused calls leave no trace:
        // the comparison after the block would find a row 7 or 8.
        EXPECT_THROW(s.ejecutar_fila(7, std::numeric_limits<double>::infinity(), cabecera, cabecera),
                     bd::ErrorBd);
        // Three values for the four places of the statement.
        EXPECT_THROW(s.ejecutar_fila(8, 1.0, cabecera), bd::ErrorBd);
    }
    EXPECT_EQ(guardadas(), de_lista);
    // Without this, two empty lists would also compare equal.
    EXPECT_EQ(de_lista.size(), std::ssize(filas));
}

// Rows read in turn give each value as a query does, whatever it holds.
TEST_F(ConBaseDeDatos, LecturaGivesTheValuesAQueryGives) {
    // The declared types matter for what is read back: r turns the integer 1 into a real and x
    // turns the number 3 into text, while v keeps every value as it was given.
    bd::ejecutar(datos(), "create table t (n integer, v, r real, x text)");
    bd::ejecutar(datos(),
                 "insert into t values (1, null, 1, 1), (2, '', 2.5, 'Salón'), (3, 7, null, ''), "
                 "(4, 2.5, -0.0, null), (5, x'00ff', 1e300, 3), (6, 'año', 4, 2.5), "
                 "(7, 9007199254740993, 0.1, 'x')");
    const QString sql = "select n, v, r, x from t where n > ? order by n";
    // The bound 1 leaves out the first row, so both ways of reading should give the six rows from
    // 2 to 7.
    const std::vector<QSqlRecord> esperado = bd::filas(datos(), sql, {1});
    bd::Lectura l(datos(), sql, {1});
    size_t fila = 0;
    for (; l.siguiente(); ++fila) {
        // Stops before indexing past the end if the reader gives more rows than the query; the
        // comparison after the loop catches one that gives fewer.
        ASSERT_LT(fila, esperado.size());
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(testing::Message() << "row " << fila << " column " << c);
            const QVariant a = esperado[fila].value(c);
            const QVariant b = l.valor(c);
            // Type and nullness are compared apart from the value because QVariant's == converts
            // between numeric types: an integer 7 and a double 7 would pass as equal.
            EXPECT_EQ(b.typeId(), a.typeId());
            EXPECT_EQ(b.isNull(), a.isNull());
            EXPECT_EQ(b, a);
        }
    }
    EXPECT_EQ(fila, esperado.size());
    // Asking again after the end must keep saying no. In SQLite itself, a further step on a
    // finished statement runs it again from the start.
    EXPECT_FALSE(l.siguiente());
    // Again with another value, from the first row.
    l.repetir({6});
    ASSERT_TRUE(l.siguiente());
    EXPECT_EQ(l.valor(0), QVariant(qlonglong(7)));
    EXPECT_FALSE(l.siguiente());

    EXPECT_THROW(bd::Lectura(datos(), "select * from no_existe"), bd::ErrorBd);
    // Two values for one place are refused by the constructor.
    EXPECT_THROW(bd::Lectura(datos(), "select 1 from t where n = ?", {1, 2}), bd::ErrorBd);
}

// huella() digests each row's values as stored, its type and then its bytes, row after row:
// the layout every stored fingerprint was taken with, so that they still compare.
TEST_F(ConBaseDeDatos, HuellaDigestsEachValueAsStoredInTheLayoutFingerprintsWereTakenWith) {
    bd::ejecutar(datos(), "create table t (n integer, v)");
    bd::ejecutar(datos(),
                 "insert into t values (1, -9007199254740993), (2, 0.1), (3, 'año'), "
                 "(4, x'00ff'), (5, ''), (6, x''), (7, null)");
    // The type code takes one byte, whatever its size as an int.
    const auto tipo = [](int t) { return QByteArray(1, static_cast<char>(t)); };
    // Copies the object as it lies in memory, so numbers enter the digest in the machine's own
    // byte order.
    const auto bytes = [](const auto& x) {
        return QByteArray(reinterpret_cast<const char*>(&x), sizeof x);
    };
    // Texts and blobs carry their length as an int between type and bytes. 'año' gives the type,
    // the length 4, since ñ takes two bytes in UTF-8, and then the four bytes. The empty text and
    // the empty blob differ from each other by the type alone.
    const auto con_largo = [&](int t, const QByteArray& b) {
        return tipo(t) + bytes(static_cast<int>(b.size())) + b;
    };
    // In the order of the inserted rows: entry 0 is the v of n = 1.
    const QByteArray valores[] = {
        tipo(SQLITE_INTEGER) + bytes(qint64{-9007199254740993LL}),
        tipo(SQLITE_FLOAT) + bytes(0.1),
        con_largo(SQLITE_TEXT, QByteArray("a\xC3\xB1o")),
        con_largo(SQLITE_BLOB, QByteArray("\x00\xFF", 2)),
        con_largo(SQLITE_TEXT, {}),
        con_largo(SQLITE_BLOB, {}),
        tipo(SQLITE_NULL),
    };
    QCryptographicHash esperada(QCryptographicHash::Blake2b_256);
    // Both arguments of huella(n, v) count, so each row adds its number as an integer ahead of its
    // v, with nothing between rows.
    for (qint64 n = 1; n <= std::ssize(valores); ++n)
        esperada.addData(tipo(SQLITE_INTEGER) + bytes(n) + valores[n - 1]);
    // The rows come from an ordered subquery because the digest depends on the order in which they
    // arrive.
    EXPECT_EQ(bd::valor(datos(), "select huella(n, v) from (select * from t order by n)")
                  .toByteArray()
                  .toHex(),
              esperada.result().toHex());
    // No row at all: the digest of nothing.
    EXPECT_EQ(bd::valor(datos(), "select huella(n, v) from t where n > 9").toByteArray().toHex(),
              QCryptographicHash::hash({}, QCryptographicHash::Blake2b_256).toHex());
}

// A read refused as its values are bound leaves no statement open on the connection,
// which could then never close.
TEST_F(ConBaseDeDatos, ARefusedReadLeavesNoStatementOpen) {
    bd::ejecutar(datos(), "create table t (n integer)");
    const QVariant h = bd::conexion(datos()).driver()->handle();
    // The cast below is right only if the driver hands out exactly this type, so the name is
    // checked first. data() then points to the stored pointer, hence the double indirection.
    ASSERT_STREQ(h.typeName(), "sqlite3*");
    sqlite3* manejador = *static_cast<sqlite3* const*>(h.data());
    // With a null second argument SQLite gives the connection's first prepared statement. None may
    // be open beforehand, or one found later could not be put down to the refused read.
    ASSERT_EQ(sqlite3_next_stmt(manejador, nullptr), nullptr);
    const std::pair<const char*, QVariantList> casos[] = {
        {"a wrong count of values", {1, 2}},
        {"a number that is not finite", {std::numeric_limits<double>::quiet_NaN()}},
    };
    for (const auto& [nombre, valores] : casos) {
        SCOPED_TRACE(nombre);
        // The constructor throws, so the destructor of the Lectura never runs: whatever it had
        // prepared must be released on the way out.
        EXPECT_THROW(bd::Lectura(datos(), "select n from t where n = ?", valores), bd::ErrorBd);
        EXPECT_EQ(sqlite3_next_stmt(manejador, nullptr), nullptr);
    }
}

// A statement that meets another program's lock tells so, as a single-row write does.
TEST_F(ConBaseDeDatos, SentenciaOnADatabaseAnotherProgramHoldsIsBusy) {
    const QString ruta = carpeta.filePath("otra.db");
    bd::ejecutar(ruta, "create table t (x)");
    // Closed so that this test's own connection has no part in the lock that the other program
    // takes.
    bd::cerrar_conexion(ruta);
    prueba::EsperaCorta espera;
    prueba::ProgramaBloqueando otro(ruta);
    ASSERT_TRUE(otro.bloqueando());
    // Preparation and execution are both inside, since either may be the one that meets the lock.
    // ErrorOcupada is the particular kind expected, not just some ErrorBd.
    EXPECT_THROW(
        {
            bd::Sentencia s(ruta, "insert into t values (?)");
            s.ejecutar({1});
        },
        bd::ErrorOcupada);
    // With the lock gone the same statement goes through, and the single row at the end shows that
    // the refused attempt stored nothing.
    otro.terminar();
    {
        bd::Sentencia s(ruta, "insert into t values (?)");
        s.ejecutar({1});
    }
    EXPECT_EQ(bd::valor(ruta, "select count(*) from t").toInt(), 1);
    bd::cerrar_conexion(ruta);
}

// A super-journal beside a database that another program is writing may be that program's
// own commit under way: it is left until the database is free.
TEST_F(ConBaseDeDatos, ASuperJournalIsLeftWhileAnotherProgramWritesTheDatabase) {
    const QString ruta = carpeta.filePath("otra.db");
    bd::ejecutar(ruta, "create table t (x)");
    bd::cerrar_conexion(ruta);
    const QString superdiario = ruta + "-mj01234593A";
    {
        QFile f(superdiario);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A super-journal lists the paths of the journals it covers, each ended by a zero byte.
        // The journal listed here does not exist, so the other program's lock is all that can keep
        // the file in place.
        f.write(QByteArray(ruta.toUtf8() + "-journal") + '\0');
    }
    prueba::ProgramaBloqueando otro(ruta);
    ASSERT_TRUE(otro.bloqueando());
    // Called twice with the same files: the first time the database is held and the super-journal
    // stays, the second time it is free and the super-journal goes.
    bd::borrar_superdiarios_sobrantes(ruta);
    EXPECT_TRUE(QFile::exists(superdiario));
    otro.terminar();
    bd::borrar_superdiarios_sobrantes(ruta);
    EXPECT_FALSE(QFile::exists(superdiario));
}

// A journal as SQLite leaves one that names a super-journal: its header (hot: the
// journal's magic; not hot: zeros, as a commit killed before marking it leaves it), room
// for records, and the super-journal's name at its end.
QByteArray diario_que_nombra(const QString& superdiario, bool caliente) {
    const QByteArray magia("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    // A header of 512 zero bytes; marking it hot overwrites the first eight and leaves the length
    // as it was.
    QByteArray d(512, '\0');
    if (caliente) d.replace(0, magia.size(), magia);
    const QByteArray nombre = superdiario.toUtf8();
    quint32 suma = 0;
    // Each byte is added as a signed number, whatever char is on the platform: 0xC3, from an
    // accented letter, counts as -61. The unsigned total wraps around as needed.
    for (char c : nombre) suma += static_cast<quint32>(static_cast<signed char>(c));
    // Appends four bytes with the highest first, as the journal format has its integers: 300
    // becomes 00 00 01 2C.
    const auto entero = [&d](quint32 v) {
        for (int desp = 24; desp >= 0; desp -= 8) d += static_cast<char>((v >> desp) & 0xff);
    };
    // SQLite reads this part from the end: the mark, the sum and the length take 16 bytes
    // together, and the length then tells where the name begins. The order of these four pieces is
    // therefore fixed.
    d += nombre;
    entero(static_cast<quint32>(nombre.size()));
    entero(suma);
    d += magia;
    return d;
}

// A journal that is not hot is never rolled back: it keeps no super-journal and does not
// stay beside its database; a hot one (another program's, to roll back at its start)
// keeps the super-journal it names.
TEST_F(ConBaseDeDatos, OnlyAHotJournalKeepsItsSuperJournal) {
    const QString ruta = carpeta.filePath("otra.db");
    QTemporaryDir otra_carpeta;
    ASSERT_TRUE(otra_carpeta.isValid());
    // It lies in another folder, so its journal can be found only through the name written in the
    // super-journal.
    const QString ajena = otra_carpeta.filePath("trabajo_otro.db");
    const struct {
        const char* caso;
        bool propio;    // the journal is the database's own, not another database's
        bool caliente;  // its header marked
        bool queda_superdiario;
    } casos[] = {
        {"its own journal, not hot", true, false, false},
        {"another database's journal, not hot", false, false, false},
        {"another database's journal, hot", false, true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The cases use the same names, so whatever the previous one left is removed before the
        // database is made again.
        for (const QString& f : {ruta, ruta + "-journal", ajena + "-journal"}) QFile::remove(f);
        bd::ejecutar(ruta, "create table t (x)");
        bd::ejecutar(ruta, "insert into t values (1)");
        // Closed before the journal is placed by hand, as an open connection would have a journal
        // of its own at that path.
        bd::cerrar_conexion(ruta);
        const QString superdiario = ruta + "-mj01234593A";
        const QString diario = (c.propio ? ruta : ajena) + "-journal";
        {
            QFile f(superdiario);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // The two files name each other, as they do in a commit that spans several databases.
            f.write(diario.toUtf8() + '\0');
            QFile d(diario);
            ASSERT_TRUE(d.open(QIODevice::WriteOnly));
            d.write(diario_que_nombra(superdiario, c.caliente));
        }
        bd::borrar_superdiarios_sobrantes(ruta);
        EXPECT_EQ(QFile::exists(superdiario), c.queda_superdiario);
        // Another database's journal is that program's to settle.
        EXPECT_EQ(QFile::exists(diario), !c.propio);
        // The row is still there in each case: nothing was rolled back from a journal that is not
        // hot or that belongs to another database.
        EXPECT_EQ(bd::valor(ruta, "select count(*) from t").toInt(), 1);
        bd::cerrar_conexion(ruta);
        QFile::remove(superdiario);
    }
}

// The start's roll-back of a file removes a journal of it that is not hot, and leaves one
// that another program's write may be using.
TEST_F(ConBaseDeDatos, AJournalThatIsNotHotGoesAtTheStartsRollBack) {
    const QString ruta = carpeta.filePath("otra.db");
    bd::ejecutar(ruta, "create table t (x)");
    bd::ejecutar(ruta, "insert into t values (1)");
    bd::cerrar_conexion(ruta);
    const QString diario = ruta + "-journal";
    {
        QFile d(diario);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(diario_que_nombra(ruta + "-mj01234593A", false));
    }
    {
        // Another connection that has begun a write: readers come in, writers wait.
        sqlite3* otro = nullptr;
        // Opened through SQLite directly and not through bd, so that it counts as a second
        // connection to the same file.
        ASSERT_EQ(sqlite3_open_v2(ruta.toUtf8().constData(), &otro, SQLITE_OPEN_READWRITE,
                                  nullptr),
                  SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock at once, without anything having been written yet.
        ASSERT_EQ(sqlite3_exec(otro, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        // The journal is not hot, yet it must stay while the lock is held, since the one who holds
        // it may be about to use that file.
        bd::deshacer_escritura_interrumpida(ruta);
        EXPECT_TRUE(QFile::exists(diario));
        sqlite3_exec(otro, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(otro);
    }
    // The same call once the lock is gone: the journal is removed, and the count below shows that
    // the stored row was not touched.
    bd::deshacer_escritura_interrumpida(ruta);
    EXPECT_FALSE(QFile::exists(diario));
    EXPECT_EQ(bd::valor(ruta, "select count(*) from t").toInt(), 1);
    bd::cerrar_conexion(ruta);
}

// The type and nullness read in place are QVariant's own, for every kind of value a row
// may hold: null ones of a type and pointers included.
TEST(Bd, TipoValorIsWhatTheVariantSays) {
    QObject objeto;
    // Includes null values made from a type alone, texts that are null and empty, and pointers
    // both null and set.
    const QVariant valores[] = {
        QVariant(),
        QVariant(QMetaType::fromType<int>()),
        QVariant(QMetaType::fromType<double>()),
        QVariant(QMetaType::fromType<QString>()),
        QVariant(QString()),
        QVariant(QString("")),
        QVariant(QString("Salón")),
        QVariant(7),
        QVariant(-9007199254740993LL),
        QVariant(2.5),
        QVariant(true),
        QVariant(QByteArray()),
        QVariant(QDate()),
        QVariant::fromValue(nullptr),
        QVariant::fromValue<QObject*>(nullptr),
        QVariant::fromValue<QObject*>(&objeto),
        QVariant(QStringList{"x"}),
    };
    for (const QVariant& v : valores) {
        // An invalid QVariant has no type name, and a null pointer must not reach the trace.
        SCOPED_TRACE(v.metaType().name() ? v.metaType().name() : "(none)");
        const bd::TipoValor t = bd::tipo_valor(v);
        // The variant's own answers are the expectation, so no list of right answers has to be
        // kept here.
        EXPECT_EQ(t.id, v.typeId());
        EXPECT_EQ(t.nulo, v.isNull());
    }
}

// A stored number, whatever way the value holds it; nothing for what holds none.
TEST(Bd, NumeroReadsWhatTheValueHolds) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // An absent or unreadable number gives nothing instead of 0. Spaces around a number are
    // accepted, a decimal comma is not. -9007199254740993 lies halfway between two doubles and is
    // read as -9007199254740992.
    const std::vector<std::pair<QVariant, std::optional<double>>> casos = {
        {QVariant(), std::nullopt},
        {QVariant(QMetaType::fromType<double>()), std::nullopt},
        {QVariant(QMetaType::fromType<QString>()), std::nullopt},
        {QString(""), std::nullopt},
        {QString("abc"), std::nullopt},
        {QString(" 2.5 "), 2.5},
        {QString("2,5"), std::nullopt},
        {3, 3.0},
        {qlonglong(-9007199254740993LL), -9007199254740992.0},
        {2.5, 2.5},
        {-0.0, -0.0},
        {true, 1.0},
        {4294967295U, 4294967295.0},
        {QByteArray("7"), 7.0},
    };
    for (const auto& [v, esperado] : casos) {
        SCOPED_TRACE(v.toString().toStdString() + " " + (v.typeName() ? v.typeName() : "-"));
        const std::optional<double> n = bd::numero(v);
        // Must stop here on a mismatch, because both optionals are dereferenced below.
        ASSERT_EQ(n.has_value(), esperado.has_value());
        if (n) {
            EXPECT_EQ(*n, *esperado);
            // -0.0 and 0.0 compare equal, so the sign needs its own check.
            EXPECT_EQ(std::signbit(*n), std::signbit(*esperado));
        }
    }
    // Kept out of the list because a NaN is not equal even to itself. If nothing were returned,
    // the 0 put in its place would fail the check as well.
    EXPECT_TRUE(std::isnan(bd::numero(nan).value_or(0)));
}

// A transaction that throws takes back every statement that ran in it, and the error reaches the
// caller. Here the delete and the first insert succeed, and the repeated key 2 then fails.
TEST_F(ConBaseDeDatos, FailedTransactionLeavesTheDatabaseAsItWas) {
    bd::ejecutar(datos(), "create table t (id integer primary key)");
    bd::ejecutar(datos(), "insert into t values (1)");
    EXPECT_THROW(bd::en_transaccion(datos(),
                                    [&] {
                                        bd::ejecutar(datos(), "delete from t");
                                        bd::ejecutar(datos(), "insert into t values (2)");
                                        bd::ejecutar(datos(), "insert into t values (2)");
                                    }),
                 bd::ErrorBd);
    // The old row 1 is back and no 2 remains.
    EXPECT_EQ(bd::valor(datos(), "select group_concat(id) from t").toString(), "1");

    // Nested transactions commit with the outer one.
    bd::en_transaccion(datos(), [&] {
        bd::ejecutar(datos(), "insert into t values (5)");
        // SQLite does not admit a BEGIN inside another, so the inner call has to join the
        // transaction already open on this database.
        bd::en_transaccion(datos(), [&] { bd::ejecutar(datos(), "insert into t values (6)"); });
    });
    // Row 1 from before plus 5 and 6.
    EXPECT_EQ(bd::valor(datos(), "select count(*) from t").toInt(), 3);
}

// Both a faulty statement and a file that cannot be opened arrive as ErrorBd. SQLite creates a
// missing file but not the folders above it, so the second fails on opening.
TEST_F(ConBaseDeDatos, BadSqlAndUnreachableDatabaseRaiseErrorBd) {
    EXPECT_THROW(bd::ejecutar(datos(), "select * from no_existe"), bd::ErrorBd);
    EXPECT_THROW(bd::conexion(carpeta.filePath("no/hay/carpeta/datos.db")), bd::ErrorBd);
}

// The ES_NOCASE collation joins capitals and small letters, accented ones included, but keeps
// accents apart for equality: "ÁVILA" finds "Ávila" and "Avila" does not. In the order accents
// weigh less than the letters that follow: Álava, Almería and Ávila are sorted by l-a, l-m and v.
TEST_F(ConBaseDeDatos, NamesCompareWithoutCaseAccentedCapitalsIncluded) {
    bd::ejecutar(datos(), "create table c (ciudad text collate ES_NOCASE)");
    for (const char* n : {"Ávila", "Almería", "Badajoz", "Zamora", "Álava"})
        bd::ejecutar(datos(), "insert into c values (?)", {QString::fromUtf8(n)});
    EXPECT_EQ(bd::valor(datos(), "select ciudad from c where ciudad = ?", {"ÁVILA"}).toString(),
              "Ávila");
    EXPECT_FALSE(bd::existe(datos(), "select 1 from c where ciudad = ?", {"Avila"}));
    QStringList orden;
    for (const auto& f : bd::filas(datos(), "select ciudad from c order by ciudad"))
        orden << f.value("ciudad").toString();
    EXPECT_EQ(orden, QStringList({"Álava", "Almería", "Ávila", "Badajoz", "Zamora"}));
    // SQLite's built-in LIKE folds only ASCII letters, so finding "Almería" with "%ÍA" needs the
    // program's own comparison.
    EXPECT_EQ(bd::valor(datos(), "select count(*) from c where ciudad like ?", {"%ÍA"}).toInt(), 1);
    // The underscore must stand for one character and not one byte: the Á of "Ávila" takes two
    // bytes in UTF-8.
    EXPECT_EQ(bd::valor(datos(), "select count(*) from c where ciudad like ?", {"_V%"}).toInt(), 1);
}

// ES_NATURAL compares runs of digits as numbers: "Caja 9" goes before "caja 10", and "x2" before
// "x10", where plain text order would reverse both.
TEST_F(ConBaseDeDatos, NaturalOrderTakesNumbersByValue) {
    bd::ejecutar(datos(), "create table n (nombre text)");
    // Equal by value, "02" and "2" still differ: the order of ES_NOCASE decides.
    const QStringList orden = {"02 salidas", "2 SALIDAS",   "10 SALIDAS", "Caja 9",  "caja 10",
                               "Caja 10 x2", "Caja 10 x10", "Codo",       "Ñandú 3", "Zeta"};
    // Inserted from last to first, so the order in which the rows were stored cannot pass for the
    // sorted one.
    for (auto it = orden.crbegin(); it != orden.crend(); ++it)
        bd::ejecutar(datos(), "insert into n values (?)", {*it});
    QStringList leido;
    for (const auto& f :
         bd::filas(datos(), "select nombre from n order by nombre collate ES_NATURAL"))
        leido << f.value(0).toString();
    EXPECT_EQ(leido, orden);
    // Case does not count for equality, but the way a number is written does: "CAJA 9" finds "Caja
    // 9", and "Caja 09" finds nothing.
    EXPECT_TRUE(
        bd::existe(datos(), "select 1 from n where nombre = ? collate ES_NATURAL", {"CAJA 9"}));
    EXPECT_FALSE(
        bd::existe(datos(), "select 1 from n where nombre = ? collate ES_NATURAL", {"Caja 09"}));
}

// A semicolon ends a statement except inside a comment, a quoted text or a trigger's body. The
// pieces come without that semicolon and without the blanks around them.
TEST(Esquema, SplitsStatementsOutsideQuotesAndComments) {
    // The doubled quote in 'it''s' does not close the text. Two of the statements touch with no
    // space between them, and the final line break must not yield an empty fourth one.
    const auto s = dividir_sentencias(
        "create table a (x text); -- a comment; with a semicolon\n"
        "insert into a values ('uno; dos');insert into a values ('it''s');\n");
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[1], "insert into a values ('uno; dos')");
    EXPECT_EQ(s[2], "insert into a values ('it''s')");

    // The body of a trigger has semicolons of its own, so it ends at the one after its "end".
    // Words count in either case, TEMP may stand before TRIGGER, and a space may come before the
    // last semicolon.
    const auto t = dividir_sentencias(
        "create trigger t after insert on a begin update b set y = 0; delete from c; end;\n"
        "CREATE TEMP TRIGGER u AFTER DELETE ON a BEGIN SELECT 1; END ;insert into a values ('x');");
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0],
              "create trigger t after insert on a begin update b set y = 0; delete from c; end");
    EXPECT_EQ(t[1], "CREATE TEMP TRIGGER u AFTER DELETE ON a BEGIN SELECT 1; END");
}

// A migration runs when its number is above the version stored in the file, which then takes that
// number. The list handed over is always the full one from the first, not just the new part.
TEST_F(ConBaseDeDatos, MigrationKeepsRowsAndAppliesOnlyNewerFiles) {
    const QString cadena = carpeta.filePath("vieja.db");
    std::vector<Migracion> v1 = {
        {1, "0001_a.sql", "create table a (x text); insert into a values ('1');"}};
    migrar(cadena, v1);
    bd::ejecutar(cadena, "insert into a values (?)", {"dato del usuario"});
    EXPECT_EQ(version_esquema(cadena), 1);

    auto v2 = v1;
    v2.push_back(
        {2, "0002_b.sql", "create table b (y integer); alter table a add column z integer;"});
    // Migration 1 is in the list again. Were it to run a second time it would fail on the existing
    // table a; the count of 2 is its one row plus the user's.
    migrar(cadena, v2);
    EXPECT_EQ(version_esquema(cadena), 2);
    EXPECT_EQ(bd::valor(cadena, "select count(*) from a").toInt(), 2);
    EXPECT_TRUE(bd::existe(cadena, "select 1 from a where x = ?", {"dato del usuario"}));

    // A failing migration leaves the database at its previous version.
    auto v3 = v2;
    // Its first statement works and the second fails, so table c is absent afterwards only if the
    // whole file runs as one unit.
    v3.push_back({3, "0003_c.sql", "create table c (z integer); insert into nada values (1);"});
    EXPECT_THROW(migrar(cadena, v3), bd::ErrorBd);
    EXPECT_EQ(version_esquema(cadena), 2);
    EXPECT_FALSE(bd::existe(cadena, "select 1 from sqlite_master where name = 'c'"));
    bd::cerrar_conexion(cadena);
}

// Every table with its columns in order, "tabla(col1,col2,...)".
QStringList esquema_de(const QString& cadena) {
    QStringList r;
    for (const auto& t :
         bd::filas(cadena, "select name from sqlite_master where type = 'table' order by name")) {
        QStringList columnas;
        // The columns keep their order in the table, so two files whose columns were added in a
        // different order do not compare equal. Types and defaults are not part of the text.
        const QSqlRecord rec = bd::conexion(cadena).record(t.value("name").toString());
        for (int i = 0; i < rec.count(); ++i) columnas << rec.fieldName(i);
        r << t.value("name").toString() + "(" + columnas.join(',') + ")";
    }
    return r;
}

// A file of ours lacks the tables a later migration dropped or renamed: it is still ours.
// One that holds a table no migration of ours made is not, whatever its number, and the
// message names that table.
TEST_F(ConBaseDeDatos, AFileOfOursLacksTheTablesItsMigrationsDroppedOrRenamed) {
    // After both migrations just c remains: b is dropped and a is renamed. Table b is written in
    // quotes when made and as main.b when dropped, and both have to be taken as the same table.
    const std::vector<Migracion> v = {
        {1, "0001_a.sql", "create table a (x text); create table \"b\" (y text);"},
        {2, "0002_b.sql", "drop table if exists main.b; alter table a rename to c;"}};
    const QString nuestra = carpeta.filePath("nuestra.db");
    migrar(nuestra, v);
    bd::cerrar_conexion(nuestra);
    EXPECT_NO_THROW(comprobar_base(nuestra, v));
    const QString ajena = carpeta.filePath("ajena.db");
    bd::ejecutar(ajena, "create table c (x text)");
    bd::ejecutar(ajena, "create table Clientes (x text)");
    // The number matches the last migration and c has our columns, so the refusal can rest on
    // nothing but the table Clientes.
    bd::ejecutar(ajena, "pragma user_version = 2");
    bd::cerrar_conexion(ajena);
    try {
        comprobar_base(ajena, v);
        ADD_FAILURE() << "not refused";
    } catch (const bd::ErrorBd& e) {
        // The notice for the user and the details name the foreign table in different words, and
        // neither mentions c.
        EXPECT_TRUE(e.aviso().contains("contiene tablas que este programa no ha creado (Clientes)"))
            << e.aviso().toStdString();
        EXPECT_TRUE(e.detalles().endsWith("tablas que este programa no ha creado: Clientes"))
            << e.detalles().toStdString();
    }
}

// A later migration may change a table of one the file skipped: the table is made as a
// new file has it, and a migration the file half holds gets only its missing table.
TEST_F(ConBaseDeDatos, WhatAFileOfOursLacksIsMadeByTheMigrationsThatNameIt) {
    // Migration 4 alters the table of migration 2, so on a file that lacks a the order matters:
    // first 2 makes it, then 4 adds z.
    const std::vector<Migracion> v = {
        {1, "0001_p.sql", "create table p (n text);"},
        {2, "0002_a.sql", "create table a (x text); insert into a values ('de fábrica');"},
        {3, "0003_b.sql", "create table b (y text); create table d (w text);"},
        {4, "0004_c.sql", "alter table a add column z integer default 7; drop table if exists "
                          "main.viejo; update a set z = 8;"}};
    const QString cadena = carpeta.filePath("saltada.db");
    bd::ejecutar(cadena, "create table p (n text)");
    bd::ejecutar(cadena, "create table b (y text)");
    bd::ejecutar(cadena, "insert into b values ('del usuario')");
    bd::ejecutar(cadena, "create table viejo (v text)");
    // The number says that everything has been applied, yet table a of migration 2 and table d of
    // migration 3 are missing, and viejo, which 4 drops, is still there.
    bd::ejecutar(cadena, "pragma user_version = 4");
    bd::cerrar_conexion(cadena);
    ASSERT_NO_THROW(comprobar_base(cadena, v));
    migrar(cadena, v);
    const QString nueva = carpeta.filePath("nueva.db");
    migrar(nueva, v);
    EXPECT_EQ(esquema_de(cadena), esquema_de(nueva));
    // Table a is made with its delivered row, gains z with the default 7 and is then updated to 8,
    // hence the text and the 8 joined.
    EXPECT_EQ(bd::valor(cadena, "select x || z from a").toString(), "de fábrica8");
    // Table b was already present, so migration 3 adds d alone and the user's row stays.
    EXPECT_EQ(bd::valor(cadena, "select group_concat(y) from b").toString(), "del usuario");
    EXPECT_EQ(version_esquema(cadena), 4);
    bd::cerrar_conexion(cadena);
    bd::cerrar_conexion(nueva);
}

// A database made by an earlier build (the delivered files up to one of them) gains each
// later file on start and keeps what the user stored meanwhile.
TEST_F(ConBaseDeDatos, TheDeliveredSchemaMigratesStepByStepKeepingRows) {
    const std::vector<Migracion> todas = migraciones_de("datos");
    // With fewer than two files the loop below would have no step to try.
    ASSERT_GE(todas.size(), 2u);
    for (size_t n = 1; n < todas.size(); ++n) {
        SCOPED_TRACE(todas[n].nombre.toStdString());
        const QString cadena = carpeta.filePath(QString("v%1.db").arg(n));
        // The end iterator is exclusive: for n = 1 the file gets the first migration alone, and
        // the step then brings in todas[1].
        migrar(cadena, {todas.begin(), todas.begin() + static_cast<long>(n)});
        bd::ejecutar(cadena,
                     "insert into DatosProyecto (num_proyecto, cliente) values (?, 'Cliente')",
                     {"P-" + QString::number(n)});
        bd::ejecutar(cadena, "update Datospordefecto set empresa_cliente = ? where id = 1",
                     {"Instalaciones d'Aragón"});
        // One file more than before, so each pass tries a single step, whose number must be the
        // resulting version.
        const std::vector<Migracion> hasta_n1(todas.begin(),
                                              todas.begin() + static_cast<long>(n) + 1);
        migrar(cadena, hasta_n1);
        EXPECT_EQ(version_esquema(cadena), todas[n].numero);
        // The same tables and columns as a database made new by that build.
        const QString nueva = carpeta.filePath(QString("n%1.db").arg(n));
        migrar(nueva, hasta_n1);
        // The stepped file must match one made in a single go, column order included.
        EXPECT_EQ(esquema_de(cadena), esquema_de(nueva));
        EXPECT_EQ(bd::valor(cadena, "select cliente from DatosProyecto where num_proyecto = ?",
                            {"P-" + QString::number(n)})
                      .toString(),
                  "Cliente");
        EXPECT_EQ(bd::valor(cadena, "select empresa_cliente from Datospordefecto where id = 1")
                      .toString(),
                  "Instalaciones d'Aragón");
        bd::cerrar_conexion(cadena);
        bd::cerrar_conexion(nueva);
    }
}

// Every index and trigger, "type name".
QStringList otros_objetos(const QString& cadena) {
    QStringList r;
    for (const auto& f :
         bd::filas(cadena, "select type || ' ' || name from sqlite_master where type in "
                           "('index', 'trigger') and name not like 'sqlite_%' order by 1"))
        r << f.value(0).toString();
    return r;
}

// Files made by builds of moments when migrations had been added out of number order,
// opened as they were or after a later such build brought them up: each opens with every
// row, the tables, columns, indexes and triggers of a new file, and the delivered rows of
// the tables it lacked.
TEST_F(ConBaseDeDatos, FilesOfBuildsWhoseMigrationsCameOutOfOrderOpenWithEveryRow) {
    const std::vector<prueba::EsquemaAntiguo> momentos = prueba::esquemas_antiguos();
    const QString nueva = carpeta.filePath("nueva.db");
    migrar(nueva, migraciones_de("datos"));
    // Tables that come with rows of their own. Their counts are compared later, which shows
    // whether a table made late also received its rows.
    const QStringList entregadas = {"DatosClimatologicos", "DatosClimatologicosPlus",
                                    "TipologiaLocales", "Pavimentos", "k_MurosExteriores",
                                    "k_Techos", "Orientaciones"};
    for (size_t i = 0; i < momentos.size(); ++i)
        for (size_t j = i; j < momentos.size(); ++j) {
            const prueba::EsquemaAntiguo& antes = momentos[i];
            SCOPED_TRACE((antes.commit + (j > i ? " then " + momentos[j].commit : QString()))
                             .toStdString());
            const QString nombre = QString("m%1_%2").arg(i).arg(j);
            ASSERT_TRUE(QDir(carpeta.path()).mkdir(nombre));
            const QString aqui = carpeta.filePath(nombre);
            const QString cd = cadena_datos(aqui);
            const QString cm = cadena_materiales(aqui);
            prueba::migrar_como_entonces(cd, antes.datos);
            prueba::migrar_como_entonces(cm, antes.materiales);
            bd::ejecutar(cd, "insert into DatosProyecto (num_proyecto, cliente) values (?, ?)",
                         {"P-1", "Cliente"});
            bd::ejecutar(cd, "update Datospordefecto set empresa_cliente = ? where id = 1",
                         {"Instalaciones d'Aragón"});
            bd::ejecutar(cd, "insert into proyectistas (nombre) values ('Ana')");
            // Asked before the later migrations run, because it decides what can be inserted now;
            // the same answer then says how many rows to expect at the end.
            const bool con_locales = bd::existe_tabla(cd, "Locales");
            const bool con_circuitos = bd::existe_tabla(cd, "DatosSR_Local");
            if (con_locales)
                bd::ejecutar(cd, "insert into Locales (num_proyecto, id_local, planta, local, "
                                 "denominacion) values ('P-1', 1, 0, 1, 'Salón')");
            if (con_circuitos)
                bd::ejecutar(cd, "insert into DatosSR_Local (num_proyecto, id_local, n_circuito, "
                                 "id_circuito) values ('P-1', 1, 1, 1)");
            if (j > i) {
                prueba::migrar_como_entonces(cd, momentos[j].datos);
                prueba::migrar_como_entonces(cm, momentos[j].materiales);
            }
            // Both files are closed so that the start opens them afresh, as it would in a new run
            // of the program.
            bd::cerrar_conexion(cd);
            bd::cerrar_conexion(cm);

            EXPECT_NO_THROW(preparar_bases_de_datos(aqui));
            EXPECT_EQ(version_esquema(cd), migraciones_de("datos").back().numero);
            // Compared as one text of lines, so a failure prints the tables of both files.
            EXPECT_EQ(esquema_de(cd).join('\n').toStdString(),
                      esquema_de(nueva).join('\n').toStdString());
            EXPECT_EQ(otros_objetos(cd).join('\n').toStdString(),
                      otros_objetos(nueva).join('\n').toStdString());
            for (const QString& t : entregadas)
                EXPECT_EQ(bd::valor(cd, "select count(*) from " + t).toInt(),
                          bd::valor(nueva, "select count(*) from " + t).toInt())
                    << t.toStdString();
            EXPECT_EQ(bd::valor(cd, "select cliente from DatosProyecto where num_proyecto = ?",
                                {"P-1"})
                          .toString(),
                      "Cliente");
            EXPECT_EQ(
                bd::valor(cd, "select empresa_cliente from Datospordefecto where id = 1").toString(),
                "Instalaciones d'Aragón");
            EXPECT_EQ(bd::valor(cd, "select group_concat(nombre) from proyectistas").toString(),
                      "Ana");
            // The table exists by now in every case, so the count can always be taken; it is zero
            // where the row could not be inserted at the time.
            EXPECT_EQ(bd::valor(cd, "select count(*) from Locales where denominacion = 'Salón'")
                          .toInt(),
                      con_locales ? 1 : 0);
            EXPECT_EQ(bd::valor(cd, "select count(*) from DatosSR_Local").toInt(),
                      con_circuitos ? 1 : 0);
            bd::cerrar_conexion(cd);
            bd::cerrar_conexion(cm);
        }
    bd::cerrar_conexion(nueva);
}

// Every row of the main database's tables but one, "tabla|value|value…", in order.
QStringList filas_salvo(const QString& cadena, const QString& salvo = {}) {
    QStringList r;
    // The main schema is named explicitly, here and in the query below, so a temporary table of
    // the same connection does not enter the list.
    for (const auto& t : bd::filas(cadena, "select name from main.sqlite_master where type = "
                                           "'table' and name not like 'sqlite_%' order by name")) {
        const QString tabla = t.value(0).toString();
        // Compared without case, as SQLite does with table names.
        if (tabla.compare(salvo, Qt::CaseInsensitive) == 0) continue;
        // Ordering by rowid gives the same sequence for the same rows, which the comparison of two
        // such lists relies on.
        for (const QSqlRecord& f :
             bd::filas(cadena, QString("select * from main.\"%1\" order by rowid").arg(tabla))) {
            QStringList campos{tabla};
            for (int i = 0; i < f.count(); ++i) campos << f.value(i).toString();
            r << campos.join('|');
        }
    }
    return r;
}

// Each table of ours (those a new file holds, whatever the migrations) lost from a file of
// today's build is made again on start, with its columns, indexes, triggers and delivered
// rows, and every row of the other tables stays. A table of the working database takes
// that file made again.
TEST_F(ConBaseDeDatos, EachTableOfOursLostFromACurrentFileIsMadeAgainKeepingTheOtherRows) {
    // What each base holds when made by its migrations, sample rows left out: an existing
    // catalogue never takes them.
    struct Base {
        // The name under which migraciones_de gives this base's migrations.
        QString nombre;
        // Gives the base's file for a data folder.
        std::function<QString(const QString&)> ruta;
        // The path of a reference file, filled in below.
        QString modelo;
    };
    std::vector<Base> bases = {{"datos", [](const QString& c) { return cadena_datos(c); }, {}},
                               {"materiales", [](const QString& c) { return cadena_materiales(c); }, {}},
                               {"trabajo", [](const QString& c) { return ruta_base_trabajo(c); }, {}}};
    for (Base& b : bases) {
        b.modelo = carpeta.filePath("modelo_" + b.nombre + ".db");
        // The statements are run directly and not through migrar, so the reference file does not
        // depend on the code that is being tested.
        for (const Migracion& m : migraciones_de(b.nombre))
            if (!m.nombre.endsWith(".muestra.sql"))
                for (const QString& sql : dividir_sentencias(m.sql)) bd::ejecutar(b.modelo, sql);
    }
    int caso = 0;
    // The tables are read from the reference file, so one that a future migration adds is tried
    // without changing this test.
    for (const Base& b : bases)
        for (const auto& t : bd::filas(b.modelo, "select name from sqlite_master where type = "
                                                 "'table' and name not like 'sqlite_%'")) {
            const QString tabla = t.value(0).toString();
            SCOPED_TRACE((b.nombre + " " + tabla).toStdString());
            const QString aqui = carpeta.filePath(QString("caso%1").arg(++caso));
            ASSERT_TRUE(QDir().mkdir(aqui));
            preparar_bases_de_datos(aqui);
            // Read after the start has prepared this case's folder, as these calls name the files
            // in use.
            const QString cd = datos();
            const QString cm = materiales();
            bd::ejecutar(cd, "insert into DatosProyecto (num_proyecto, cliente) values "
                             "('P-1', 'Cliente')");
            bd::ejecutar(cd, "update Datospordefecto set empresa_cliente = 'Instalaciones "
                             "d''Aragón' where id = 1");
            bd::ejecutar(cd, "insert into proyectistas (nombre) values ('Ana')");
            bd::ejecutar(cd, "insert into Locales (num_proyecto, id_local, planta, local, "
                             "denominacion, superficie) values ('P-1', 1, 0, 1, 'Salón', 20)");
            bd::ejecutar(cd, "insert into DatosSR_Local (num_proyecto, id_local, n_circuito, "
                             "id_circuito) values ('P-1', 1, 1, 1)");
            bd::ejecutar(cd, "insert into Cargas_Local (id_local, muro1) values (1, 1)");
            bd::ejecutar(cd, "insert into Presupuestos (id_presupuesto, num_proyecto, pos) "
                             "values (1, 'P-1', 10)");
            // This changes a delivered row and not a new one: it must survive while the lost table
            // is another, although the delivered value could be loaded again.
            bd::ejecutar(cd, "update DatosClimatologicos set w = 40 where ciudad = 'Madrid'");
            bd::ejecutar(cm, "update Materiales set Precio_un = 1.5 where ref_material = ?",
                         {"583912052207"});
            const QString cadena = b.ruta(aqui);
            // The photograph of the rows is taken before the drop and without the table about to
            // be lost. For a table of another base nothing is left out.
            const QStringList otras_datos = filas_salvo(cd, cadena == cd ? tabla : QString());
            const QStringList otras_materiales =
                filas_salvo(cm, cadena == cm ? tabla : QString());
            bd::ejecutar(cadena, QString("drop table main.\"%1\"").arg(tabla));
            // All three are closed because the start has to find the loss on opening.
            bd::cerrar_conexion(cd);
            bd::cerrar_conexion(cm);
            bd::cerrar_conexion(cadena);

            ASSERT_NO_THROW(preparar_bases_de_datos(aqui));
            EXPECT_EQ(esquema_de(cadena).join('\n').toStdString(),
                      esquema_de(b.modelo).join('\n').toStdString());
            EXPECT_EQ(otros_objetos(cadena).join('\n').toStdString(),
                      otros_objetos(b.modelo).join('\n').toStdString());
            // The table comes back with the delivered rows and no more: what the user had put in
            // it is gone with the drop.
            EXPECT_EQ(bd::filas(cadena, QString("select * from main.\"%1\"").arg(tabla)).size(),
                      bd::filas(b.modelo, QString("select * from \"%1\"").arg(tabla)).size());
            EXPECT_EQ(filas_salvo(cd, cadena == cd ? tabla : QString()), otras_datos);
            EXPECT_EQ(filas_salvo(cm, cadena == cm ? tabla : QString()), otras_materiales);
            // The working database is made again whole, so all of its rows must match the
            // reference file. For the other two just the lost table is compared, since the user's
            // rows in the rest differ from the reference.
            if (cadena != cd && cadena != cm) {
                EXPECT_EQ(filas_salvo(cadena), filas_salvo(b.modelo));
            } else {
                // The bar after the name keeps tables apart whose names begin alike: "Materiales|"
                // does not match the rows of Materiales_Frances.
                EXPECT_EQ(filas_salvo(cadena).filter(QRegularExpression("^" + tabla + "\\|")),
                          filas_salvo(b.modelo).filter(QRegularExpression("^" + tabla + "\\|")));
            }
            bd::cerrar_conexion(cd);
            bd::cerrar_conexion(cm);
            bd::cerrar_conexion(cadena);
        }
    // Guards against a loop that ran over few tables or none, which would pass without having
    // tried anything.
    EXPECT_GT(caso, 30);
    for (const Base& b : bases) bd::cerrar_conexion(b.modelo);
}

// A file whose tables bear our names but not the columns we gave them is another
// program's: the start refuses it, names only the tables that are not ours, and leaves
// both files byte for byte as they were.
TEST_F(ConBaseDeDatos, TablesOfOurNamesWithOtherColumnsMakeAnotherProgramsFileLeftUntouched) {
    // A foreign file and what the refusal has to say about it.
    struct Caso {
        const char* que;
        bool datos;  // in datos.db, else in materiales.db
        bool sobre_una_nuestra;  // over a file of today's build, else in a file of its own
        QStringList sql;
        // The text expected between the brackets of the notice; the closing bracket is checked
        // too, so no further table may be named.
        QString nombradas;
    };
    // The tables differ from ours in several degrees: no column in common, all but some, or a part
    // of those it was made with. In the last case DatosProyecto is merely missing, which alone
    // would be mended, so just DatosClimatologicos is named.
    const std::vector<Caso> casos = {
        {"only Materiales(a, b) at version 2", false, false,
         {"create table Materiales (a text, b text)", "insert into Materiales values ('1', '2')",
          "pragma user_version = 2"},
         "Materiales"},
        {"Locales with other columns", true, true,
         {"drop table Locales", "create table Locales (a text, b text)",
          "insert into Locales values ('1', '2')"},
         "Locales"},
        {"DatosProyecto of our columns but one", true, true,
         {"drop table DatosProyecto", "create table DatosProyecto (num_proyecto text, fecha "
                                      "text, referencia text, otra text)"},
         "DatosProyecto"},
        {"Presupuestos lacking columns it was made with", true, true,
         {"drop table Presupuestos", "create table Presupuestos (id_presupuesto integer)"},
         "Presupuestos"},
        {"Materiales_Frances with other columns beside ours", false, true,
         {"drop table Materiales_Frances", "create table Materiales_Frances (x integer)"},
         "Materiales_Frances"},
        {"DatosClimatologicos of another program in a file lacking DatosProyecto", true, true,
         {"drop table DatosProyecto", "drop table DatosClimatologicos",
          "create table DatosClimatologicos (ciudad text, poblacion integer)"},
         "DatosClimatologicos"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const QString aqui = carpeta.filePath(QString("ajena%1").arg(++n));
        ASSERT_TRUE(QDir().mkdir(aqui));
        const QString cd = cadena_datos(aqui);
        const QString cm = cadena_materiales(aqui);
        // Without this the folder starts empty, and the statements below create the one file there
        // is.
        if (c.sobre_una_nuestra) preparar_bases_de_datos(aqui);
        const QString cadena = c.datos ? cd : cm;
        for (const QString& sql : c.sql) bd::ejecutar(cadena, sql);
        bd::cerrar_conexion(cd);
        bd::cerrar_conexion(cm);
        // A file that is not there reads as empty, the same as before the start, so whether
        // datos.db exists is checked separately at the end.
        auto contenido = [](const QString& ruta) {
            QFile f(ruta);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray datos_antes = contenido(cd);
        const QByteArray materiales_antes = contenido(cm);
        try {
            preparar_bases_de_datos(aqui);
            ADD_FAILURE() << "not refused";
        } catch (const bd::ErrorBd& e) {
            EXPECT_TRUE(e.aviso().contains("contiene tablas que este programa no ha creado (" +
                                           c.nombradas + ")"))
                << e.aviso().toStdString();
        }
        // Closed before the bytes are compared, so the content read is what remains once the
        // program has let go of the files.
        bd::cerrar_conexion(cd);
        bd::cerrar_conexion(cm);
        EXPECT_EQ(contenido(cd), datos_antes);
        EXPECT_EQ(contenido(cm), materiales_antes);
        // In the first case there is a materiales.db and nothing else: a refused start must not
        // leave a new datos.db beside it.
        EXPECT_EQ(QFileInfo::exists(cd), c.datos || c.sobre_una_nuestra);
    }
}

// A catalogue that lacks a table of its version gets it, with its delivered rows; the
// user's articles stay as they are.
TEST_F(ConBaseDeDatos, ACatalogueLackingATableOfItsVersionGetsIt) {
    const std::vector<Migracion> todas = migraciones_de("materiales");
    ASSERT_TRUE(QDir(carpeta.path()).mkdir("oficina"));
    const QString oficina = carpeta.filePath("oficina");
    const QString cadena = cadena_materiales(oficina);
    // Just the first two files, which makes a catalogue of an earlier version that still has later
    // migrations ahead.
    migrar(cadena, {todas.begin(), todas.begin() + 2});
    const int francesas = bd::valor(cadena, "select count(*) from Materiales_Frances").toInt();
    // With no rows in the table to begin with, getting the same count back would prove nothing.
    ASSERT_GT(francesas, 0);
    bd::ejecutar(cadena, "drop table Materiales_Frances");
    bd::ejecutar(cadena, "update Materiales set Precio_un = 1.5 where ref_material = ?",
                 {"583912052207"});
    bd::cerrar_conexion(cadena);
    EXPECT_NO_THROW(preparar_bases_de_datos(oficina));
    // The count is that of the early catalogue: the table is filled again with the rows it was
    // delivered with then.
    EXPECT_EQ(bd::valor(cadena, "select count(*) from Materiales_Frances").toInt(), francesas);
    EXPECT_EQ(bd::valor(cadena, "select Precio_un from Materiales where ref_material = ?",
                        {"583912052207"})
                  .toDouble(),
              1.5);
    bd::cerrar_conexion(cadena);
}

// A working file of a build whose working migrations came out of number order lacks
// their tables: it is made again, as a damaged one is.
TEST_F(ConBaseDeDatos, AWorkingFileLackingATableOfItsVersionIsMadeAgain) {
    const std::vector<Migracion> trabajo = migraciones_de("trabajo");
    // The working migrations as they stood at the last of the recorded moments.
    const std::vector<Migracion> de_entonces = prueba::esquemas_antiguos().back().trabajo;
    std::vector<Migracion> sin_tres_ni_cuatro;
    // Goes as far as number 5 but skips 3 and 4, so the tables those two make are absent under a
    // later number.
    for (const Migracion& m : trabajo)
        if (m.numero != 3 && m.numero != 4 && m.numero <= 5) sin_tres_ni_cuatro.push_back(m);
    for (const auto& antes : {de_entonces, sin_tres_ni_cuatro}) {
        SCOPED_TRACE(antes.size());
        // The number of migrations names the files, so the two lists need different sizes to have
        // a file each.
        const QString ruta = carpeta.filePath(QString("trabajo%1.db").arg(antes.size()));
        prueba::migrar_como_entonces(ruta, antes);
        // A row to tell the outcomes apart: it disappears when the file is made again and stays
        // when the file is kept.
        bd::ejecutar(ruta, "insert into Temporal (id_local) values (1)");
        bd::cerrar_conexion(ruta);
        preparar_base_trabajo(carpeta.filePath(QString("datos%1.db").arg(antes.size())), ruta);
        for (const char* t : {"Temporal_Plantas", "Temporal_DatosSR_Local", "Temporal_Colectores",
                              "Temporal_locales_fonta", "Rollos_Tubo", "Temporal_Presupuesto"})
            EXPECT_TRUE(bd::existe_tabla(ruta, t)) << t;
        EXPECT_EQ(version_esquema(ruta), trabajo.back().numero);
        EXPECT_EQ(bd::valor(ruta, "select count(*) from Temporal").toInt(), 0);
        bd::cerrar_conexion(ruta);
    }
    // One that holds every table of its version keeps its rows until a step writes them.
    const QString completa = carpeta.filePath("completa.db");
    // The counterpart: every migration was applied, so nothing is missing and the row put in must
    // still be there afterwards.
    prueba::migrar_como_entonces(completa, trabajo);
    bd::ejecutar(completa, "insert into Temporal (id_local) values (1)");
    bd::cerrar_conexion(completa);
    preparar_base_trabajo(carpeta.filePath("datos_completa.db"), completa);
    EXPECT_EQ(bd::valor(completa, "select count(*) from Temporal").toInt(), 1);
    bd::cerrar_conexion(completa);
}

// Every row of the catalogue's three tables, "tabla|ref|name|price…", in order.
QStringList articulos(const QString& cadena) {
    QStringList r;
    for (const char* tabla : {"Materiales", "Materiales_Portugues", "Materiales_Frances"})
        for (const QSqlRecord& f :
             bd::filas(cadena, QString("select * from %1 order by ref_material").arg(tabla))) {
            QStringList campos{tabla};
            for (int i = 0; i < f.count(); ++i) campos << f.value(i).toString();
            r << campos.join('|');
        }
    return r;
}

// A catalogue of an earlier build is the user's tariff (maybe an office's shared one):
// a later build's sample articles never join it, so a reference the user already made
// clashes with nothing and every article and price stays as it was. Only a catalogue the
// program creates gets them all.
TEST_F(ConBaseDeDatos, SampleArticlesGoOnlyIntoACatalogueTheProgramCreates) {
    const std::vector<Migracion> todas = migraciones_de("materiales");
    ASSERT_GT(todas.size(), 2u);
    // The two files taken below have to end at version 2, the state that this test starts from.
    ASSERT_EQ(todas[1].numero, 2);
    // The fixture's own files are closed because the start is about to be run on another folder.
    bd::cerrar_conexion(datos());
    bd::cerrar_conexion(materiales());
    ASSERT_TRUE(QDir(carpeta.path()).mkdir("oficina"));
    const QString oficina = carpeta.filePath("oficina");
    const QString cadena = oficina + "/materiales.db";
    migrar(cadena, {todas.begin(), todas.begin() + 2});
    // A later sample file brings this same reference, as the last checks show: a new catalogue
    // holds it. Were the samples to join this catalogue, the two articles would clash.
    bd::ejecutar(cadena,
                 "insert into Materiales (ref_material, material, Precio_un, unidad) "
                 "values ('900000000102', 'TUBO PROPIO', 0.5, 'M')");
    bd::ejecutar(cadena, "update Materiales set Precio_un = 1.5 where ref_material = ?",
                 {"583912052207"});
    const QStringList antes = articulos(cadena);
    bd::cerrar_conexion(cadena);

    EXPECT_NO_THROW(preparar_bases_de_datos(oficina));
    // The start has switched the program to this folder's catalogue, so the comparison below is
    // about the file in use.
    ASSERT_EQ(materiales(), cadena);
    EXPECT_EQ(version_esquema(cadena), todas.back().numero);
    // The version has moved on to the last one while the articles stay the same: the sample files
    // count as applied without having been run.
    EXPECT_EQ(articulos(cadena), antes);

    // A new catalogue holds every article every file brings.
    const QString nueva = carpeta.filePath("nueva.db");
    // Runs every statement of every file with none left out, which gives the full set of articles
    // to compare with.
    for (const Migracion& m : todas)
        for (const QString& s : dividir_sentencias(m.sql)) bd::ejecutar(nueva, s);
    // This is the catalogue that the fixture's set-up had the program create.
    const QString creada = carpeta.filePath("materiales.db");
    EXPECT_EQ(articulos(creada), articulos(nueva));
    EXPECT_TRUE(
        bd::existe(creada, "select 1 from Materiales where ref_material = ?", {"900000000102"}));
    EXPECT_TRUE(
        bd::existe(creada, "select 1 from Materiales where ref_material = ?", {"P10001600000"}));
    bd::cerrar_conexion(nueva);
    bd::cerrar_conexion(creada);
}

// A second start over files already at the last version must run no migration again. The delivered
// row is a good sign of it: run twice, its insert would fail or leave two rows in Datospordefecto.
TEST_F(ConBaseDeDatos, ReopeningAnUpToDateDatabaseChangesNothing) {
    bd::ejecutar(datos(), "insert into DatosProyecto (num_proyecto) values ('1')");
    const int version = version_esquema(datos());
    preparar_bases_de_datos(carpeta.path());
    EXPECT_EQ(version_esquema(datos()), version);
    EXPECT_EQ(bd::valor(datos(), "select count(*) from DatosProyecto").toInt(), 1);
    EXPECT_EQ(bd::valor(datos(), "select count(*) from Datospordefecto").toInt(), 1);
}

}  // namespace
}  // namespace calvidro
