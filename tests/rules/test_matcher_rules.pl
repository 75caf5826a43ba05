/*  Tests of the rule program. Run as:
        swipl test_matcher_rules.pl <Matcher_TQ.pl> <default_scores.csv>
*/

:- use_module(library(plunit)).
:- use_module(library(csv)).
:- use_module(library(lists)).
:- use_module(library(apply)).

:- dynamic seen_msg/1, seen_level/1.
%   Each thread but the main one keeps its lines to itself.
:- thread_local thread_msg/1.
vb_msgRlist(L) :-
    (   thread_self(main) -> assertz(seen_msg(L)) ; assertz(thread_msg(msg(L))) ).
vb_msglevel(L) :-
    (   thread_self(main) -> assertz(seen_level(L)) ; assertz(thread_msg(level(L))) ).

:- initialization(main, main).

main :-
    current_prolog_flag(argv, [Program, Csv|_]),
    nb_setval(score_csv, Csv),
    load_files(Program, [silent(true)]),
    (   run_tests -> halt(0) ; halt(1) ).

/* ---- fixtures ---------------------------------------------------------------- */

ontology :-
    retractall(tq_att(_, _, _)),
    retractall(tq_val(_, _, _)),
    retractall(tq_score_setting(_, _, _)),
    retractall(tq_inherit(_, _, _, _, _)),
    retractall(tq_inverse(_, _)),
    retractall(tq_ent_att(_, _)),
    retractall(tq_unchoosable(_, _)),
    forall(member(A-D-T, [ 'host rock'-rocktype-o, mineral-minerals-o, 'ore mineral'-mineral-o,
                           'gangue, mineral'-minerals-o,
                           grade-freenumeric-o, name-freetext-o, 'associated deposit'-existingentities-o,
                           alteration-alterationtype-r, tectonic-tectonicsetting-o ]),
           assertz(tq_att(A, D, T))),
    forall(member(D-V-P, [ rocktype-igneous-'', rocktype-volcanic-igneous, rocktype-rhyolite-volcanic,
                           rocktype-andesite-volcanic, rocktype-plutonic-igneous, rocktype-granite-plutonic,
                           rocktype-sedimentary-'', rocktype-limestone-sedimentary, rocktype-shale-sedimentary,
                           minerals-sulphide-'', minerals-pyrite-sulphide, minerals-chalcopyrite-sulphide,
                           minerals-sphalerite-sulphide, minerals-oxide-'', minerals-magnetite-oxide,
                           alterationtype-potassic-'', alterationtype-phyllic-'',
                           tectonicsetting-arc-'', tectonicsetting-rift-'' ]),
           assertz(tq_val(D, V, P))),
    tq_learned.

%   A description: trunk plus node(Id, Parent, Type, Attribute, Value, Freq, Modifier).
porphyry([ node(2, 1, string, 'host rock', granite, always, na),
           node(3, 1, string, 'host rock', andesite, sometimes, na),
           node(4, 1, string, mineral, chalcopyrite, always, na),
           node(5, 4, string, alteration, potassic, usually, na),
           node(6, 1, string, mineral, pyrite, usually, na),
           node(7, 1, string, mineral, magnetite, sometimes, na),
           node(8, 1, string, 'host rock', limestone, never, na),
           node(9, 1, number, grade, 0.5, usually, greater),
           node(10, 1, string, name, 'bingham, canyon', always, na),
           node(11, 1, string, tectonic, arc, usually, na),
           node(12, 1, multiple, mineral, composite, usually, na),
           node(13, 12, string, mineral, pyrite, always, na),
           node(14, 12, string, mineral, sphalerite, sometimes, na),
           node(15, 1, string, 'gangue;;; mineral', pyrite, rarely, na),
           node(16, 1, referring, 'associated deposit', 12, sometimes, na) ]).

assert_desc(Pred, Silence, Nodes) :-
    retractall_desc(Pred),
    (   Pred == snippet -> TrunkType = model ; TrunkType = mine ),
    Trunk =.. [Pred, 1, 0, TrunkType, depositclass, 'test object', TrunkType, Silence],
    assertz(Trunk),
    forall(member(node(I, P, T, A, V, F, M), Nodes),
           ( Fact =.. [Pred, I, P, T, A, V, F, M], assertz(Fact) )).

retractall_desc(Pred) :- abolish(Pred/7).

match_pair(Model, Instance, Silence, r(Score, Pen, Rew, Comments)) :-
    assert_desc(snippet, Silence, Model),
    assert_desc(minesnip, Silence, Instance),
    match(1, 1, Score, Pen, Rew, Comments).

%   The worst score of a model alone, asked node by node as the matcher asks it, and the score
%   of a deposit holding nothing of the model but a grade no model carries.
worst_and_empty_score(Model, Worst-Score) :-
    assert_desc(snippet, possible, Model),
    retractall_desc(minesnip),
    findall(R, ( member(node(_, 1, _, A, _, F, _), Model),
                 matchInfoUpdateForCurrentNode(A, -1, F, 0, _, 0, R, single, 0, 0, same,
                                               other(possible, possible)) ), Rs),
    sum_list(Rs, Worst0),
    Worst is round(Worst0),
    match_pair(Model, [ node(20, 1, number, grade, 1.0, present, greater) ], possible, r(Score, _, _, _)).

%   The perfect score as the matcher computes it from the model-role description.
perfect_score(Silence, Score) :-
    sum_parts(1, Silence, Sum),
    Score is -Sum.

sum_parts(Parent, S, Sum) :-
    findall(P, ( snippet(Id, Parent, T, A, V, F, _), Id \== Parent,
                 node_part(Id, Parent, T, A, V, F, S, P) ), Parts),
    sum_list(Parts, Sum0),
    Sum is round(Sum0).

node_part(Id, Parent, T, A, V, F0, S, Part) :-
    (   T == referring -> Part = 0
    ;   snippet(Other, Parent, _, A, V, _, _), Other \== Id,
        \+ special_attribute(A) -> Part = 0
    ;   memberchk(V, ['!anyvalue', '!others']) -> Part = 0
    ;   ( ignoreAttribute(A) ; pairupAttribute(A) ) -> Part = 0
    ;   freq_map(F0, F),
        matchInfoUpdateForCurrentNode(A, 1, F, 0, _, 0, R1, single, 0, 0, same, other(S, S)),
        sum_parts(Id, S, C),
        recalculateScores(F, F, C, R2, 0, _, other(S, S)),
        Part is R1 + R2
    ).

freq_map('must have', always) :- !.
freq_map('must exclude', never) :- !.
freq_map(present, always) :- !.
freq_map(absent, never) :- !.
freq_map(F, F).

score_of(Model, Instance, Score) :-
    match_pair(Model, Instance, possible, r(Score, _, _, _)).

comment_types(Comments, Types) :-
    findall(T, ( member(C, Comments), C =.. [_, _, _, _, _, T] ), Types).

pair_for(MId, Comments, Term) :-
    member(Term, Comments),
    Term =.. [F, _, _, MId, _, _],
    memberchk(F, [matched_pair, mismatched_pair]), !.

/* ---- comment-line reading, as the matcher's parser reads a line ---------------- */

line_text(Term, Text) :-
    format(string(Text), "~W", [Term, [spacing(next_argument), quoted(false)]]).

%   functor before the first "(", arguments up to the last ")", a field ends at the next
%   "," and the next one starts two characters later; the last takes the rest.
parse_line(Line, Functor, Fields) :-
    sub_string(Line, B, _, _, "("), !,
    sub_string(Line, 0, B, _, Functor),
    sub_string(Line, L, 1, 0, ")"),
    Start is B + 1,
    Len is L - Start,
    sub_string(Line, Start, Len, _, Args0),
    split_string(Args0, "", " ", [Args]),
    functor_arity(Functor, N),
    cut_fields(N, Args, Fields).

functor_arity("matched_pair", 5).
functor_arity("mismatched_pair", 5).
functor_arity("matched_comp_model", 3).
functor_arity("mismatched_comp_model", 3).
functor_arity("mismatch_extra_ins", 1).
functor_arity("unmatched", 1).
functor_arity("extraIns_matched_pair", 5).
functor_arity("extraMdl_matched_pair", 5).

cut_fields(1, Rest, [Rest]) :- !.
cut_fields(N, Text, [F|Fs]) :-
    sub_string(Text, B, _, _, ","), !,
    sub_string(Text, 0, B, _, F),
    After is B + 2,
    sub_string(Text, After, _, 0, Rest),
    N1 is N - 1,
    cut_fields(N1, Rest, Fs).

vocabulary([exact, exactEQ, exactAKO, 'AKOAttexact', 'AKOAttexactEQ', 'AKOAttexactAKO',
            referringexact, referringexactAKO, exactNumeric, partial, maybeAKO, referringmaybeAKO,
            freq, freqAKO, 'AKOAttfreq', misMatchNumeric, mustHave, mustHaveAKO, maybeAKOMustHave,
            mustExclude, mustExcludeAKO, maybeAKOMustExclude, notScored, uncertainNumeric,
            partialMOAAKOAttexact, partialMOAAKOAttexactAKO, mismatchExtra, related]).

check_line(Term) :-
    line_text(Term, Line),
    string_length(Line, Len),
    assertion(Len =< 299),
    assertion(parse_line(Line, _, _)),
    parse_line(Line, Functor, Fields),
    Term =.. [Name|Args],
    assertion(atom_string(Name, Functor)),
    length(Args, N),
    assertion(length(Fields, N)),
    vocabulary(Vocabulary),
    (   N == 5
    ->  Fields = [I, IF, M, MF, T],
        assertion(number_string(_, I)),
        assertion(number_string(_, M)),
        Args = [IA, IFA, MA, MFA, TA],
        assertion(number_string(IA, I)),
        assertion(number_string(MA, M)),
        assertion(atom_string(IFA, IF) ; \+ sub_atom(IFA, _, _, _, ',')),
        assertion(atom_string(MFA, MF) ; \+ sub_atom(MFA, _, _, _, ',')),
        assertion(atom_string(TA, T)),
        assertion(memberchk(TA, Vocabulary))
    ;   Fields = [Id],
        assertion(number_string(_, Id))
    ).

%   Each node is named by at most one pairing term.
one_pairing_per_node(Comments) :-
    findall(m-M, ( member(C, Comments), C =.. [F, _, _, M, _, _], memberchk(F, [matched_pair, mismatched_pair]) ), Ms),
    findall(i-I, ( member(C, Comments), C =.. [F, I, _, _, _, _], memberchk(F, [matched_pair, mismatched_pair]) ), Is),
    append(Ms, Is, All),
    msort(All, Sorted),
    sort(All, Unique),
    assertion(Sorted == Unique).

/* ---- tests ------------------------------------------------------------------- */

:- begin_tests(identical).

test(identical_descriptions_score_the_perfect_score, [setup(ontology)]) :-
    porphyry(D),
    forall(member(S, [possible, never]),
           ( match_pair(D, D, S, r(Score, Pen, _, Comments)),
             perfect_score(S, Perfect),
             assertion(Score =:= Perfect),
             assertion(Pen =:= 0),
             assertion(Perfect < 0),
             % only exact pairings, each node paired with its own copy
             forall(member(C, Comments),
                    ( assertion(C = matched_pair(_, _, _, _, _)),
                      C = matched_pair(I, F1, M, F2, T),
                      assertion(I == M), assertion(F1 == F2),
                      assertion(memberchk(T, [exact, exactNumeric, notScored, referringexact, partial])) )),
             findall(Id, member(node(Id, _, _, _, _, _, _), D), Ids),
             forall(member(Id, Ids), assertion(pair_for(Id, Comments, _))) )).

test(identical_instances_in_deposit_roles, [setup(ontology)]) :-
    D = [ node(2, 1, string, mineral, pyrite, always, na),
          node(3, 1, string, mineral, magnetite, never, na),
          node(4, 2, string, alteration, phyllic, always, na) ],
    match_pair(D, D, never, r(Score, 0, _, Comments)),
    perfect_score(never, Perfect),
    assertion(Score =:= Perfect),
    assertion(forall(member(C, Comments), C = matched_pair(_, _, _, _, exact))).

:- end_tests(identical).

:- begin_tests(ranking).

test(graded_similarity_ranks_by_similarity, [setup(ontology)]) :-
    porphyry(Model),
    % A: the model with one value more specific and one value left out
    A = [ node(2, 1, string, 'host rock', granite, always, na),
          node(3, 1, string, 'host rock', andesite, always, na),
          node(4, 1, string, mineral, chalcopyrite, always, na),
          node(5, 4, string, alteration, potassic, always, na),
          node(6, 1, string, mineral, pyrite, always, na),
          node(8, 1, string, 'host rock', limestone, never, na),
          node(9, 1, number, grade, 0.8, always, equal),
          node(11, 1, string, tectonic, arc, always, na) ],
    % B: half of it, with a frequency conflict
    B = [ node(2, 1, string, 'host rock', granite, always, na),
          node(4, 1, string, mineral, chalcopyrite, always, na),
          node(6, 1, string, mineral, pyrite, never, na),
          node(11, 1, string, tectonic, rift, always, na) ],
    % C: a different deposit
    C = [ node(2, 1, string, 'host rock', shale, always, na),
          node(3, 1, string, 'host rock', limestone, always, na),
          node(4, 1, string, mineral, sphalerite, always, na),
          node(6, 1, string, mineral, chalcopyrite, never, na),
          node(11, 1, string, tectonic, rift, always, na) ],
    score_of(Model, A, SA),
    score_of(Model, B, SB),
    score_of(Model, C, SC),
    score_of(Model, Model, SI),
    assertion(SI < SA),
    assertion(SA < SB),
    assertion(SB < SC).

test(always_against_absent_is_penalised, [setup(ontology)]) :-
    Model = [ node(2, 1, string, mineral, pyrite, always, na) ],
    match_pair(Model, [node(5, 1, string, mineral, pyrite, always, na)], possible, r(Present, 0, _, _)),
    match_pair(Model, [], possible, r(Silent, _, _, SilentC)),
    match_pair(Model, [], never, r(SilentAbsent, _, _, _)),
    match_pair(Model, [node(5, 1, string, mineral, pyrite, never, na)], possible, r(Absent, P, 0, Comments)),
    assertion(Present < Silent),
    assertion(Silent < Absent),
    assertion(Silent < SilentAbsent),
    assertion(P >= 10),
    assertion(SilentC == [unmatched(2)]),
    assertion(Comments == [mismatched_pair(5, never, 2, always, freq)]).

test(never_against_present_is_penalised, [setup(ontology)]) :-
    Model = [ node(2, 1, string, 'host rock', limestone, never, na) ],
    match_pair(Model, [node(5, 1, string, 'host rock', limestone, never, na)], possible, r(Agree, 0, _, _)),
    match_pair(Model, [node(5, 1, string, 'host rock', limestone, always, na)], possible, r(Present, P, 0, Comments)),
    assertion(Agree < 0),
    assertion(Present > 0),
    assertion(P >= 10),
    assertion(Comments == [mismatched_pair(5, always, 2, never, freq)]).

test(sometimes_matters_little, [setup(ontology)]) :-
    Model = [ node(2, 1, string, mineral, magnetite, sometimes, na) ],
    match_pair(Model, [node(5, 1, string, mineral, magnetite, always, na)], possible, r(Present, _, _, _)),
    match_pair(Model, [node(5, 1, string, mineral, magnetite, never, na)], possible, r(Absent, _, _, _)),
    AlwaysModel = [ node(2, 1, string, mineral, magnetite, always, na) ],
    match_pair(AlwaysModel, [node(5, 1, string, mineral, magnetite, always, na)], possible, r(AP, _, _, _)),
    match_pair(AlwaysModel, [node(5, 1, string, mineral, magnetite, never, na)], possible, r(AA, _, _, _)),
    assertion(Absent - Present < (AA - AP) / 3).

test(more_specific_value_beats_unrelated, [setup(ontology)]) :-
    Model = [ node(2, 1, string, 'host rock', volcanic, usually, na) ],
    match_pair(Model, [node(7, 1, string, 'host rock', volcanic, always, na)], possible, r(Same, _, _, _)),
    match_pair(Model, [node(7, 1, string, 'host rock', rhyolite, always, na)], possible, r(Specific, _, _, SpecC)),
    match_pair(Model, [node(7, 1, string, 'host rock', igneous, always, na)], possible, r(General, _, _, GenC)),
    match_pair(Model, [node(7, 1, string, 'host rock', limestone, always, na)], possible, r(Unrelated, _, _, UnC)),
    assertion(Same =< Specific),
    assertion(Specific < General),
    assertion(General < Unrelated),
    assertion(SpecC == [matched_pair(7, always, 2, usually, exactAKO)]),
    assertion(GenC == [matched_pair(7, always, 2, usually, maybeAKO)]),
    assertion(UnC == [mismatched_pair(7, always, 2, usually, mismatchExtra)]).

:- end_tests(ranking).

:- begin_tests(types).

test(attribute_kinds, [setup(ontology)]) :-
    match_pair([node(2, 1, string, mineral, pyrite, always, na)],
               [node(5, 1, string, 'ore mineral', pyrite, always, na)], possible, r(_, _, _, C1)),
    assertion(C1 == [matched_pair(5, always, 2, always, 'AKOAttexact')]),
    match_pair([node(2, 1, string, 'ore mineral', pyrite, always, na)],
               [node(5, 1, string, mineral, pyrite, always, na)], possible, r(_, _, _, C2)),
    assertion(C2 == [matched_pair(5, always, 2, always, partialMOAAKOAttexact)]),
    match_pair([node(2, 1, string, mineral, sulphide, always, na)],
               [node(5, 1, string, 'ore mineral', pyrite, never, na)], possible, r(_, _, _, C3)),
    assertion(C3 == [mismatched_pair(5, never, 2, always, 'AKOAttfreq')]),
    % the same attribute is preferred to a kind of it
    match_pair([node(2, 1, string, mineral, pyrite, always, na)],
               [node(5, 1, string, 'ore mineral', pyrite, always, na),
                node(6, 1, string, mineral, pyrite, always, na)], possible, r(_, _, _, C4)),
    assertion(memberchk(matched_pair(6, always, 2, always, exact), C4)),
    assertion(memberchk(extraMdl_matched_pair(5, always, 2, always, 'AKOAttexact'), C4)).

test(numbers, [setup(ontology)]) :-
    M = [ node(2, 1, number, grade, 5, usually, less) ],
    Cases = [ 3-equal-exactNumeric, 5.2-equal-uncertainNumeric, 9-equal-misMatchNumeric,
              4-less-exactNumeric, 2-greater-uncertainNumeric ],
    forall(member(V-Mod-Type, Cases),
           ( match_pair(M, [node(4, 1, number, grade, V, always, Mod)], possible, r(_, _, _, C)),
             assertion(pair_for(2, C, T)), pair_for(2, C, T),
             assertion(arg(5, T, Type)) )).

test(must_have_and_must_exclude, [setup(ontology)]) :-
    match_pair([node(2, 1, string, mineral, pyrite, 'must have', na)],
               [node(5, 1, string, mineral, pyrite, never, na)], possible, r(S1, _, _, C1)),
    assertion(C1 == [mismatched_pair(5, never, 2, 'must have', mustHave)]),
    match_pair([node(2, 1, string, mineral, sulphide, 'must exclude', na)],
               [node(5, 1, string, mineral, pyrite, always, na)], possible, r(S2, _, _, C2)),
    assertion(C2 == [mismatched_pair(5, always, 2, 'must exclude', mustExcludeAKO)]),
    assertion(S1 >= 30), assertion(S2 >= 30).

test(one_pairing_per_node_and_already_matched, [setup(ontology)]) :-
    match_pair([node(2, 1, string, mineral, pyrite, always, na)],
               [node(5, 1, string, mineral, pyrite, always, na),
                node(6, 1, string, mineral, pyrite, always, na)], possible, r(_, _, _, C)),
    one_pairing_per_node(C),
    assertion(memberchk(matched_pair(5, always, 2, always, exact), C)),
    assertion(\+ memberchk(mismatch_extra_ins(6), C)),
    assertion(memberchk(extraMdl_matched_pair(6, always, 2, always, exact), C)).

test(composites_and_referring_nodes, [setup(ontology)]) :-
    porphyry(D),
    once(select(node(14, 12, string, mineral, sphalerite, sometimes, na), D, D1)),
    match_pair(D, D1, possible, r(_, _, _, C)),
    assertion(memberchk(matched_pair(12, usually, 12, usually, partial), C)),
    assertion(memberchk(unmatched(14), C)),
    assertion(memberchk(matched_pair(16, sometimes, 16, sometimes, referringexact), C)).

test(frequency_with_a_comma_cannot_shift_fields, [setup(ontology)]) :-
    match_pair([node(2, 1, string, mineral, pyrite, always, na)],
               [node(5, 1, string, mineral, pyrite, 'x,y', na)], possible, r(_, _, _, C)),
    forall(member(T, C), check_line(T)),
    assertion(C = [matched_pair(5, 'x;;;y', 2, always, _)]).

test(control_characters_in_a_frequency_are_escaped, [setup(ontology)]) :-
    forall(member(F-W, [ '\nunmatched(777)'-'\\nunmatched(777)',
                         'a\r\nb'-'a\\r\\nb',
                         'tab\tbed'-'tab\\tbed',
                         'back\\slash'-'back\\\\slash',
                         'bell\a'-'bell\\x07',
                         'del\x7f\'-'del\\x7f',
                         'x,\ny'-'x;;;\\ny' ]),
           ( match_pair([node(2, 1, string, mineral, pyrite, always, na)],
                        [node(5, 1, string, mineral, pyrite, F, na)], possible, r(_, _, _, C)),
             forall(member(T, C), check_line(T)),
             assertion(C = [matched_pair(5, W, 2, always, _)]),
             C = [Term],
             line_text(Term, Line),
             assertion(\+ ( sub_atom(Line, _, 1, _, Ch), char_code(Ch, Code),
                             ( Code < 0x20 ; Code >= 0x7F, Code =< 0x9F ) )) )).

test(every_comment_line_parses, [setup(ontology)]) :-
    porphyry(D),
    Others = [ [node(2, 1, string, 'host rock', rhyolite, never, na),
                node(4, 1, string, 'ore mineral', chalcopyrite, always, na),
                node(6, 1, string, mineral, sulphide, always, na),
                node(9, 1, number, grade, 0.3, always, equal),
                node(20, 1, string, mineral, magnetite, always, na),
                node(21, 1, string, mineral, magnetite, always, na),
                node(22, 20, string, alteration, phyllic, always, na)],
               [] ],
    forall(( member(O, [D|Others]), member(S, [possible, never]) ),
           ( match_pair(D, O, S, r(_, _, _, C)),
             one_pairing_per_node(C),
             forall(member(T, C), check_line(T)) )).

test(match_without_facts, [setup(ontology)]) :-
    abolish(user:snippet/7), abolish(user:minesnip/7),
    match(1, 1, S, P, R, C),
    assertion(S == 0), assertion(P == 0), assertion(R == 0), assertion(C == []).

test(progress_messages, [setup((ontology, retractall(user:seen_msg(_)), retractall(user:seen_level(_))))]) :-
    porphyry(D),
    match_pair(D, D, possible, _),
    assertion(user:seen_msg(_)),
    assertion(user:seen_level(1)),
    assertion(( user:seen_msg(M), sub_atom(M, 0, _, _, 'Raw score') )).

%   The lists name the two objects, and each node at the top before the nodes below it:
%   the composite (two members, paired first by their agreement), then chalcopyrite.
test(progress_names_what_is_compared,
     [ setup((ontology, retractall(user:seen_msg(_)))),
       Lines == ['Comparing test object with test object.',
                 'Comparing below mineral composite: 2 model nodes.',
                 'Comparing below mineral chalcopyrite: 1 model nodes.'] ]) :-
    porphyry(D),
    match_pair(D, D, possible, _),
    findall(M, ( user:seen_msg(M), sub_atom(M, 0, _, _, 'Comparing') ), Lines).

:- end_tests(types).

/* ---- one group per scoring rule ------------------------------------------------ */

%   Two alteration zones of a model, a part attribute with members of its own.
with_parts :-
    ontology,
    assertz(user:tq_att('alteration zone', freetext, r)),
    tq_learned.

zones_model([ node(2, 1, multiple, 'alteration zone', 'potassic core', usually, na),
              node(3, 2, string, alteration, potassic, always, na),
              node(4, 2, string, mineral, magnetite, usually, na),
              node(5, 1, multiple, 'alteration zone', 'phyllic zone', usually, na),
              node(6, 5, string, alteration, phyllic, always, na),
              node(7, 5, string, mineral, pyrite, usually, na) ]).

%   The deposit's zones in either order: phyllic first, then potassic.
zones_instance(Order, Nodes) :-
    Phyllic = [ node(P, 1, multiple, 'alteration zone', 'sericitic rock', present, na),
                node(P1, P, string, alteration, phyllic, present, na),
                node(P2, P, string, mineral, pyrite, present, na) ],
    Potassic = [ node(K, 1, multiple, 'alteration zone', 'biotite zone', present, na),
                 node(K1, K, string, alteration, potassic, present, na),
                 node(K2, K, string, mineral, magnetite, present, na) ],
    (   Order == phyllic_first
    ->  [P, P1, P2, K, K1, K2] = [10, 11, 12, 13, 14, 15]
    ;   [K, K1, K2, P, P1, P2] = [10, 11, 12, 13, 14, 15]
    ),
    append(Phyllic, Potassic, Nodes).

part_pairs(Comments, Pairs) :-
    findall(M-I, ( member(matched_pair(I, _, M, _, partial), Comments) ), Pairs0),
    msort(Pairs0, Pairs).

:- begin_tests(missing_value).

%   extra_model_value of always (4); with silence, NotPresentInIns (10) on top.
test(always_value_missing, Scores == [4, 14]) :-
    ontology,
    Model = [ node(2, 1, string, mineral, pyrite, always, na) ],
    Instance = [ node(7, 1, string, 'host rock', granite, absent, na) ],
    match_pair(Model, Instance, possible, r(S1, _, _, C)),
    match_pair(Model, Instance, never, r(S2, _, _, _)),
    assertion(memberchk(unmatched(2), C)),
    Scores = [S1, S2].

%   An instance that lists its minerals without galena has none: the missing always value
%   costs NotPresentInIns (10) on top of extra_model_value (4) without silence; pyrite earns
%   10. Silent on minerals, the instance pays only the 4 of each missing value, and 1 for its
%   host rock, which the model does not describe.
test(value_missing_from_a_listed_attribute, Scores == [4, 9]) :-
    ontology,
    Model = [ node(2, 1, string, mineral, pyrite, always, na),
              node(3, 1, string, mineral, galena, always, na) ],
    match_pair(Model, [node(7, 1, string, mineral, pyrite, present, na)], possible,
               r(S1, _, _, _)),
    match_pair(Model, [node(7, 1, string, 'host rock', granite, present, na)], possible,
               r(S2, _, _, _)),
    Scores = [S1, S2].

:- end_tests(missing_value).

:- begin_tests(never_value).

%   inmodel of never (10), for the value itself and for a kind of it.
test(never_value_present, Found == [10-freq, 10-freqAKO]) :-
    ontology,
    Model = [ node(2, 1, string, mineral, sulphide, never, na) ],
    match_pair(Model, [node(7, 1, string, mineral, sulphide, present, na)], possible, r(S1, _, _, C1)),
    match_pair(Model, [node(7, 1, string, mineral, pyrite, present, na)], possible, r(S2, _, _, C2)),
    C1 = [mismatched_pair(7, present, 2, never, T1)],
    C2 = [mismatched_pair(7, present, 2, never, T2)],
    Found = [S1-T1, S2-T2].

:- end_tests(never_value).

:- begin_tests(unrelated_values).

%   A rift against an arc: a mismatch, costing inmodel of rarely (4) and the missing
%   usually value, which the instance leaves out of the setting it lists (2 + 6).
test(two_unrelated_values, Found == 12-[mismatched_pair(7, present, 2, usually, mismatchExtra)]) :-
    ontology,
    match_pair([node(2, 1, string, tectonic, arc, usually, na)],
               [node(7, 1, string, tectonic, rift, present, na)], possible, r(S, _, _, C)),
    Found = S-C.

%   An attribute the model does not describe costs extra_instance_value (1), no mismatch.
test(undescribed_attribute, Found == -9-[matched_pair(7, present, 2, always, exact)]) :-
    ontology,
    match_pair([node(2, 1, string, mineral, pyrite, always, na)],
               [node(7, 1, string, mineral, pyrite, present, na),
                node(8, 1, string, tectonic, rift, present, na)], possible, r(S, _, _, C)),
    Found = S-C.

:- end_tests(unrelated_values).

:- begin_tests(numbers_without_counterpart).

test(coordinate_the_model_lacks, Found == -10-[matched_pair(7, present, 2, always, exact)]) :-
    ontology,
    match_pair([node(2, 1, string, mineral, pyrite, always, na)],
               [node(7, 1, string, mineral, pyrite, present, na),
                node(8, 1, number, grade, 40.92, present, equal)], possible, r(S, _, _, C)),
    Found = S-C.

%   A deposit put to the models: only its facts are there when the two scores are asked.
test(instance_query_parts, Parts == [0, 0, 10, 1, 10, 4]) :-
    ontology,
    retractall_desc(snippet),
    assert_desc(minesnip, possible, [node(2, 1, string, mineral, pyrite, present, na),
                                     node(3, 1, number, grade, 40.92, present, equal)]),
    findall(R, ( member(A-Dir, [grade-1, grade-(-1), mineral-1, mineral-(-1)]),
                 matchInfoUpdateForCurrentNode(A, Dir, always, 0, _, 0, R, single, 0, 0, same,
                                               other(possible, possible)) ), Parts0),
    assert_desc(snippet, possible, [node(2, 1, number, grade, 0.5, always, greater)]),
    findall(R, ( member(Dir, [1, -1]),
                 matchInfoUpdateForCurrentNode(grade, Dir, always, 0, _, 0, R, single, 0, 0, same,
                                               other(possible, possible)) ), Parts1),
    append(Parts0, Parts1, Parts).

:- end_tests(numbers_without_counterpart).

:- begin_tests(parts_by_content).

test(zones_paired_by_content, Found == [[2-13, 5-10], [2-10, 5-13]]) :-
    with_parts,
    zones_model(Model),
    findall(Pairs,
            ( member(Order, [phyllic_first, potassic_first]),
              zones_instance(Order, Instance),
              match_pair(Model, Instance, possible, r(_, _, _, C)),
              part_pairs(C, Pairs) ),
            Found).

%   A part with nothing in common is unmatched as a whole. The deposit describes a zone of its
%   own, so the model's zone it lacks is one it does not have: usually (2 + 6) and its always
%   potassic with it (4 + 10); the deposit's zone, where the model describes zones, contradicts
%   it as a value of a listed attribute (inmodel of rarely, 4).
test(unpaired_parts_count_whole, Found == 26-[mismatch_extra_ins(10), unmatched(2), unmatched(3)]) :-
    with_parts,
    match_pair([ node(2, 1, multiple, 'alteration zone', 'potassic core', usually, na),
                 node(3, 2, string, alteration, potassic, always, na) ],
               [ node(10, 1, multiple, 'alteration zone', 'outer zone', present, na),
                 node(11, 10, string, mineral, magnetite, absent, na) ], possible, r(S, _, _, C)),
    msort(C, Sorted),
    Found = S-Sorted.

test(identical_parts_score_perfect, Score == Perfect) :-
    with_parts,
    zones_model(D),
    match_pair(D, D, never, r(Score, _, _, _)),
    perfect_score(never, Perfect).

:- end_tests(parts_by_content).

:- begin_tests(missing_part_content).

zoned_alteration_model(
    [ node(2, 1, string, mineral, chalcopyrite, always, na),
      node(3, 1, multiple, 'alteration zone', 'potassic core', usually, na),
      node(4, 3, string, alteration, potassic, always, na),
      node(5, 3, string, mineral, magnetite, usually, na),
      node(6, 3, string, mineral, pyrite, sometimes, na),
      node(7, 1, multiple, 'alteration zone', 'outer zone', sometimes, na),
      node(8, 7, string, alteration, phyllic, always, na) ]).

%   The deposit has the chalcopyrite (always, 10) and no alteration zone. The model's
%   usually zone is missing (2) with its always potassic (4) and usually magnetite (2); its
%   sometimes pyrite is not expected and costs nothing inside the missing zone, and the
%   sometimes outer zone costs 1, its always phyllic nothing. Silence implying absence: the
%   zone 2 + 6, potassic 4 + 10, magnetite 2 + 6, and the outer zone 1 + 1.
test(expected_part_missing_with_its_content, Scores == [-1, 22]) :-
    with_parts,
    zoned_alteration_model(Model),
    Instance = [ node(20, 1, string, mineral, chalcopyrite, present, na) ],
    findall(S, ( member(Silence, [possible, never]),
                 match_pair(Model, Instance, Silence, r(S, _, _, _)) ), Scores).

%   The same model kept from a match before: a description whose references carry the attribute
%   of a member of the missing zone (its alteration) leaves that member out of what the zone
%   holds, so the always potassic costs nothing there (-1 - 4; 22 - (4 + 10)), as on fresh facts.
test(member_of_a_referring_attribute_in_a_kept_query, Scores == [-5, 8]) :-
    with_parts,
    zoned_alteration_model(Model),
    Plain = [ node(20, 1, string, mineral, chalcopyrite, present, na) ],
    Referring = [ node(21, 1, referring, alteration, 20, present, na) | Plain ],
    findall(S, ( member(Silence, [possible, never]),
                 match_pair(Model, Plain, Silence, _),
                 assert_desc(minesnip, Silence, Referring),
                 match(1, 1, S, P, R, C),
                 match_pair(Model, Referring, Silence, Fresh),
                 assertion(r(S, P, R, C) == Fresh) ), Scores).

%   A unit's rock type takes one value: of the always granite and the usually andesite the
%   missing unit takes only the most expected (4) with it, besides its own usually (2).
test(one_valued_member_missing_once, Score == -4) :-
    with_parts,
    retract(user:tq_att('host rock', rocktype, o)),
    assertz(user:tq_att('host rock', rocktype, s)),
    assertz(user:tq_att('host rock unit', freetext, r)),
    tq_learned,
    match_pair([ node(2, 1, string, mineral, chalcopyrite, always, na),
                 node(3, 1, multiple, 'host rock unit', 'intrusive complex', usually, na),
                 node(4, 3, string, 'host rock', granite, always, na),
                 node(5, 3, string, 'host rock', andesite, usually, na) ],
               [ node(20, 1, string, mineral, chalcopyrite, present, na) ], possible, r(Score, _, _, _)).

%   Both usually zones of the model missing, each with its always alteration (4) and its
%   usually mineral (2): 2 + 6 apiece. The worst score of the model alone asks once per
%   zone and reaches what a deposit without zones, and a grade no model carries, scores.
test(worst_score_counts_the_content, Found == 16-16) :-
    with_parts,
    zones_model(Model),
    worst_and_empty_score(Model, Found).

:- end_tests(missing_part_content).

:- begin_tests(more_specific_value).

%   usually: 8 in full for a kind of the model's value, 50 % of it when the model's is
%   the more specific.
test(more_specific_value, Found == [exactAKO-(-8), maybeAKO-(-4)]) :-
    ontology,
    match_pair([node(2, 1, string, 'host rock', volcanic, usually, na)],
               [node(7, 1, string, 'host rock', rhyolite, present, na)], possible,
               r(S1, _, _, [matched_pair(_, _, _, _, T1)])),
    match_pair([node(2, 1, string, 'host rock', rhyolite, usually, na)],
               [node(7, 1, string, 'host rock', volcanic, present, na)], possible,
               r(S2, _, _, [matched_pair(_, _, _, _, T2)])),
    R1 is round(S1), R2 is round(S2),
    Found = [T1-R1, T2-R2].

:- end_tests(more_specific_value).

:- begin_tests(copied_values).

%   The zone's magnetite is copied to the top by an inheritance rule.
with_copies :-
    with_parts,
    assertz(user:tq_inherit(depositclass, 'alteration zone', 'alteration zone', mineral, mineral)),
    tq_learned.

zone_with_copy([ node(2, 1, multiple, 'alteration zone', 'potassic core', usually, na),
                 node(3, 2, string, mineral, magnetite, usually, na),
                 node(4, 1, string, mineral, magnetite, usually, na) ]).

%   Identical: the pair of zones (8) and their magnetite (8); the copies pair without
%   scoring. A deposit with magnetite and no zone: the zone missing (usually, 2), the
%   copy matched at the top (8).
test(copy_counted_once, Scores == [-16, -6]) :-
    with_copies,
    zone_with_copy(D),
    match_pair(D, D, possible, r(S1, _, _, _)),
    match_pair(D, [node(7, 1, string, mineral, magnetite, present, na)], possible, r(S2, _, _, _)),
    Scores = [S1, S2].

%   A row of node type inherited earns nothing in the perfect score; its worst part stays.
test(inherited_row_in_the_scores, Parts == [0, 8, 2]) :-
    with_copies,
    findall(R, ( member(T-Dir, [inherited-1, single-1, inherited-(-1)]),
                 matchInfoUpdateForCurrentNode(mineral, Dir, usually, 0, _, 0, R, T, 0, 0, same,
                                               other(possible, possible)) ), Parts).

%   The deposit's zone pairs with the model's (potassic 10, the pair 8), whose zone names no
%   minerals. So the copy at the top is the only place where the magnetite meets the model's
%   minerals: unrelated to the pyrite (4), and the pyrite missing from a listed attribute
%   (2 + 6). The magnetite is counted there, once, and not again as extra in the zone.
test(copy_scored_where_the_partner_part_is_silent, Score == -6) :-
    with_copies,
    match_pair([ node(2, 1, multiple, 'alteration zone', 'potassic core', usually, na),
                 node(3, 2, string, alteration, potassic, always, na),
                 node(4, 1, string, mineral, pyrite, usually, na) ],
               [ node(10, 1, multiple, 'alteration zone', 'biotite zone', present, na),
                 node(11, 10, string, alteration, potassic, present, na),
                 node(12, 10, string, mineral, magnetite, present, na),
                 node(13, 1, string, mineral, magnetite, present, na) ],
               possible, r(Score, _, _, _)).

%   The same with a chalcopyrite in the zone as well, copied to the top where it meets the model's
%   (always, 10): each copy that meets the model where it stands counts there, the chalcopyrite as
%   a match and the magnetite as a contradiction, and neither is extra in the zone besides.
test(every_copy_met_where_it_stands, Score == -16) :-
    with_copies,
    match_pair([ node(2, 1, multiple, 'alteration zone', 'potassic core', usually, na),
                 node(3, 2, string, alteration, potassic, always, na),
                 node(4, 1, string, mineral, pyrite, usually, na),
                 node(5, 1, string, mineral, chalcopyrite, always, na) ],
               [ node(10, 1, multiple, 'alteration zone', 'biotite zone', present, na),
                 node(11, 10, string, alteration, potassic, present, na),
                 node(12, 10, string, mineral, magnetite, present, na),
                 node(13, 1, string, mineral, magnetite, present, na),
                 node(14, 10, string, mineral, chalcopyrite, present, na),
                 node(15, 1, string, mineral, chalcopyrite, present, na) ],
               possible, r(Score, _, _, _)).

:- end_tests(copied_values).

:- begin_tests(one_valued_attributes).

with_one_valued :-
    ontology,
    retract(user:tq_att(tectonic, tectonicsetting, o)),
    assertz(user:tq_att(tectonic, tectonicsetting, s)),
    assertz(user:tq_val(tectonicsetting, 'passive margin', '')),
    tq_learned.

%   The model's two settings are alternatives. The arc meets the model (8) and the rift
%   is not missing; a passive margin contradicts it as a value the model never has (10)
%   and misses it once, at its usually value left out of a listed attribute (2 + 6);
%   silence on the setting misses it once (2), and the mineral costs 1.
test(alternatives_of_one_value, Scores == [-8, 18, 3]) :-
    with_one_valued,
    Model = [ node(2, 1, string, tectonic, arc, usually, na),
              node(3, 1, string, tectonic, rift, usually, na) ],
    findall(S, ( member(V-A, [arc-tectonic, 'passive margin'-tectonic, pyrite-mineral]),
                 match_pair(Model, [node(7, 1, string, A, V, present, na)], possible,
                            r(S, _, _, _)) ), Scores).

%   A description that gives two values of an attribute of one value, one of them the model's: the
%   arc meets the model (8) and the rift is not missing; the passive margin beside it is a value the
%   model does not name, a stranger as on an attribute of many values (4), not an extra value (1).
test(stranger_beside_a_met_alternative, Found == -4-[matched_pair, mismatch_extra_ins]) :-
    with_one_valued,
    match_pair([ node(2, 1, string, tectonic, arc, usually, na),
                 node(3, 1, string, tectonic, rift, usually, na) ],
               [ node(7, 1, string, tectonic, arc, present, na),
                 node(8, 1, string, tectonic, 'passive margin', present, na) ], possible,
               r(S, _, _, Cs)),
    findall(F, ( member(C, Cs), functor(C, F, _), F \== unmatched ), Fs),
    Found = S-Fs.

%   A model put to the deposits with an always arc and a usually rift: a description misses
%   at worst one of them, the arc (4), and the two worst parts share it.
test(alternatives_in_the_worst_score, Worst =:= 4) :-
    with_one_valued,
    abolish(user:minesnip/7),
    assert_desc(snippet, possible, [ node(2, 1, string, tectonic, arc, always, na),
                                     node(3, 1, string, tectonic, rift, usually, na) ]),
    findall(R, ( member(F, [always, usually]),
                 matchInfoUpdateForCurrentNode(tectonic, -1, F, 0, _, 0, R, single, 0, 0, same,
                                               other(possible, possible)) ), Parts),
    sum_list(Parts, Worst).

%   A value the model says the attribute "always" takes is no alternative among others: a
%   description with the model's usually rift (8) still lacks the always arc, and, listing its
%   setting, says it has none (14); with the arc it meets the model (10) and the rift is not
%   missing.
test(always_value_no_alternative, Scores == [6, -10]) :-
    with_one_valued,
    Model = [ node(2, 1, string, tectonic, arc, always, na),
              node(3, 1, string, tectonic, rift, usually, na) ],
    findall(S, ( member(V, [rift, arc]),
                 match_pair(Model, [node(7, 1, string, tectonic, V, present, na)], possible,
                            r(S, _, _, _)) ), Scores).

:- end_tests(one_valued_attributes).

:- begin_tests(parts_paired_when_it_saves).

%   The zones agree on potassic (always, 10) and disagree on the minerals: magnetite is
%   absent from the minerals the deposit lists (2 + 6) and its pyrite is unrelated (4),
%   so the members are 2 against. Left apart, the zones would cost 4 (always) and 1;
%   paired they cost 2, and the pair itself earns nothing.
test(paired_zones_that_disagree_on_balance, Found == 2-[2-10]) :-
    with_parts,
    match_pair([ node(2, 1, multiple, 'alteration zone', 'potassic core', always, na),
                 node(3, 2, string, alteration, potassic, always, na),
                 node(4, 2, string, mineral, magnetite, usually, na) ],
               [ node(10, 1, multiple, 'alteration zone', 'biotite zone', present, na),
                 node(11, 10, string, alteration, potassic, present, na),
                 node(12, 10, string, mineral, pyrite, present, na) ], possible, r(S, _, _, C)),
    part_pairs(C, Pairs),
    Found = S-Pairs.

%   The model's zone names three host rocks (always) that the deposit's zone says nothing
%   about: silence, which does not hold two parts apart. The zones agree on potassic, so
%   they pair: the pair (usually, 8) and potassic (8) earn, the three host rocks missing in
%   the pair cost 3 x 4. Left apart they would have cost 2 and 1.
test(silent_members_do_not_part_the_zones, Found == -4-[2-10]) :-
    with_parts,
    match_pair([ node(2, 1, multiple, 'alteration zone', 'potassic core', usually, na),
                 node(3, 2, string, alteration, potassic, usually, na),
                 node(4, 2, string, 'host rock', granite, always, na),
                 node(5, 2, string, 'host rock', rhyolite, always, na),
                 node(6, 2, string, 'host rock', andesite, always, na) ],
               [ node(10, 1, multiple, 'alteration zone', 'biotite zone', present, na),
                 node(11, 10, string, alteration, potassic, present, na) ], possible, r(S, _, _, C)),
    part_pairs(C, Pairs),
    Found = S-Pairs.

%   The zones share magnetite and pyrite (usually, 8 each), but the deposit's zone holds five
%   minerals the model's does not know (4 each): 4 against. Left apart, the model's zone
%   would be missing with its two minerals (2 + 2 + 2) and the deposit's extra (1), 7; paired
%   they cost 4.
test(missing_content_counts_in_the_pairing, Found == 4-[2-10]) :-
    with_parts,
    match_pair([ node(2, 1, multiple, 'alteration zone', 'sulphide zone', usually, na),
                 node(3, 2, string, mineral, magnetite, usually, na),
                 node(4, 2, string, mineral, pyrite, usually, na) ],
               [ node(10, 1, multiple, 'alteration zone', 'ore zone', present, na),
                 node(11, 10, string, mineral, magnetite, present, na),
                 node(12, 10, string, mineral, pyrite, present, na),
                 node(13, 10, string, mineral, chalcopyrite, present, na),
                 node(14, 10, string, mineral, sphalerite, present, na),
                 node(15, 10, string, mineral, galena, present, na),
                 node(16, 10, string, mineral, bornite, present, na),
                 node(17, 10, string, mineral, molybdenite, present, na) ], possible, r(S, _, _, C)),
    part_pairs(C, Pairs),
    Found = S-Pairs.

%   The zones share magnetite (8) against four minerals the model does not know (16). Which
%   parts pair does not depend on silence: apart in both runs. The deposit lists a zone of its
%   own, so the model's zone it lacks is absent whatever the run says (2 + 6) with its magnetite
%   (2 + 6), and the deposit's zone contradicts the model's zones (4).
test(pairs_whatever_the_silence, Found == [20-[], 20-[]]) :-
    with_parts,
    findall(S-Pairs,
            ( member(Silence, [possible, never]),
              match_pair([ node(2, 1, multiple, 'alteration zone', 'oxide zone', usually, na),
                           node(3, 2, string, mineral, magnetite, usually, na) ],
                         [ node(10, 1, multiple, 'alteration zone', 'ore zone', present, na),
                           node(11, 10, string, mineral, magnetite, present, na),
                           node(12, 10, string, mineral, chalcopyrite, present, na),
                           node(13, 10, string, mineral, galena, present, na),
                           node(14, 10, string, mineral, bornite, present, na),
                           node(15, 10, string, mineral, molybdenite, present, na) ],
                         Silence, r(S, _, _, C)),
              part_pairs(C, Pairs) ),
            Found).

%   No member pairs, yet the zones share something: the model's zone never holds pyrite, and the
%   deposit's zone, which lists its minerals, has none (3). Its magnetite is one the model's zone
%   does not know (4), so the members are 1 against; left apart, the zones would cost 2 (usually,
%   in the pairing) and 1, so they pair.
test(a_value_the_model_never_has_left_out_pairs_the_zones, Found == [2-10]) :-
    with_parts,
    match_pair([ node(2, 1, multiple, 'alteration zone', 'barren zone', usually, na),
                 node(3, 2, string, mineral, pyrite, never, na) ],
               [ node(10, 1, multiple, 'alteration zone', 'oxide zone', present, na),
                 node(11, 10, string, mineral, magnetite, present, na) ], possible, r(_, _, _, C)),
    part_pairs(C, Found).

:- end_tests(parts_paired_when_it_saves).

:- begin_tests(distance_in_the_hierarchy).

%   usually (8): a value one or two levels below the model's meets it in full; a model
%   value one level below the instance's earns half, two levels below a quarter.
test(reward_falls_with_the_distance_up, Found == [8, 8, 4, 2]) :-
    ontology,
    findall(R, ( member(MV-IV, [volcanic-rhyolite, igneous-rhyolite, rhyolite-volcanic, rhyolite-igneous]),
                 match_pair([node(2, 1, string, 'host rock', MV, usually, na)],
                            [node(7, 1, string, 'host rock', IV, present, na)], possible,
                            r(S, _, _, _)),
                 R is round(-S) ), Found).

:- end_tests(distance_in_the_hierarchy).

:- begin_tests(attributes_of_one_class).

%   A deposit (class instance) put to the models (class depositclass): its country is no
%   attribute of a model, so it takes no part in the perfect and worst scores (its pyrite:
%   10 and, at worst, the 1 of a value the model lacks), and costs nothing in a match.
with_classes :-
    ontology,
    assertz(user:tq_att(country, country, o)),
    forall(member(E-A, [instance-mineral, instance-country, depositclass-mineral]),
           assertz(user:tq_ent_att(E, A))),
    tq_learned.

deposit_facts(Pred, Nodes) :-
    abolish(user:Pred/7),
    (   Pred == minesnip -> T = mine, A = instance ; T = model, A = depositclass ),
    Trunk =.. [Pred, 1, 0, T, A, 'test object', T, possible],
    assertz(user:Trunk),
    forall(member(node(I, P, Ty, At, V, F, M), Nodes),
           ( Fact =.. [Pred, I, P, Ty, At, V, F, M], assertz(user:Fact) )).

test(country_takes_no_part, Found == [0, 0, 10, 1]-(-10)) :-
    with_classes,
    abolish(user:snippet/7),
    Deposit = [ node(2, 1, string, mineral, pyrite, present, na),
                node(3, 1, string, country, chile, present, na) ],
    deposit_facts(minesnip, Deposit),
    findall(R, ( member(A-Dir, [country-1, country-(-1), mineral-1, mineral-(-1)]),
                 matchInfoUpdateForCurrentNode(A, Dir, always, 0, _, 0, R, single, 0, 0, same,
                                               other(possible, possible)) ), Parts),
    deposit_facts(snippet, [node(2, 1, string, mineral, pyrite, always, na)]),
    match(1, 1, S, _, _, _),
    Found = Parts-S.

:- end_tests(attributes_of_one_class).

:- begin_tests(kept_descriptions).

%   The query stays asserted through a run while the match objects change; whatever
%   changes in between, each match answers as it would on fresh facts.

test(query_kept_while_the_objects_change, [setup(ontology)]) :-
    porphyry(D),
    A = [ node(2, 1, string, 'host rock', granite, always, na),
          node(4, 1, string, mineral, chalcopyrite, never, na) ],
    match_pair(D, D, possible, First),
    assert_desc(minesnip, possible, A),
    match(1, 1, SA, PA, RA, CA),
    assert_desc(minesnip, possible, D),
    match(1, 1, S, P, R, C),
    assertion(r(S, P, R, C) == First),
    assert_desc(minesnip, possible, A),
    match(1, 1, SA2, PA2, RA2, CA2),
    assertion(r(SA2, PA2, RA2, CA2) == r(SA, PA, RA, CA)).

test(changed_query_facts_count, [setup(ontology)]) :-
    Model = [ node(2, 1, string, mineral, pyrite, always, na) ],
    Instance = [ node(5, 1, string, mineral, pyrite, always, na) ],
    match_pair(Model, Instance, possible, r(_, _, _, C1)),
    assertion(C1 == [matched_pair(5, always, 2, always, exact)]),
    % the same number of facts, one of them changed
    retract(user:snippet(2, 1, string, mineral, pyrite, always, na)),
    assertz(user:snippet(2, 1, string, mineral, magnetite, always, na)),
    match(1, 1, _, _, _, C2),
    assertion(C2 == [mismatched_pair(5, always, 2, always, mismatchExtra)]),
    % abolished and asserted again as it was
    assert_desc(snippet, possible, Model),
    match(1, 1, _, _, _, C3),
    assertion(C3 == C1),
    % both gone
    abolish(user:snippet/7), abolish(user:minesnip/7),
    match(1, 1, S, _, _, C4),
    assertion(S == 0), assertion(C4 == []).

test(ontology_learned_again, [setup(ontology), cleanup(ontology)]) :-
    Model = [ node(2, 1, string, 'host rock', volcanic, usually, na) ],
    Instance = [ node(7, 1, string, 'host rock', rhyolite, always, na) ],
    match_pair(Model, Instance, possible, r(_, _, _, C1)),
    assertion(C1 == [matched_pair(7, always, 2, usually, exactAKO)]),
    % matched again and again on the same facts
    forall(between(1, 3, _), ( match(1, 1, _, _, _, C), assertion(C == C1) )),
    retract(user:tq_val(rocktype, rhyolite, volcanic)),
    assertz(user:tq_val(rocktype, rhyolite, plutonic)),
    tq_learned,
    match(1, 1, _, _, _, C2),
    assertion(C2 == [mismatched_pair(7, always, 2, usually, mismatchExtra)]).

test(nodes_sharing_a_node_id, [setup(ontology)]) :-
    % two siblings with one NodeID count as one node when pairs are chosen
    Model = [ node(2, 1, string, mineral, pyrite, always, na),
              node(3, 1, string, mineral, magnetite, always, na) ],
    Instance = [ node(5, 1, string, mineral, pyrite, always, na),
                 node(5, 1, string, mineral, magnetite, always, na) ],
    match_pair(Model, Instance, possible, r(_, _, _, C)),
    assertion(memberchk(matched_pair(5, always, 2, always, exact), C)),
    assertion(memberchk(unmatched(3), C)),
    assertion(memberchk(extraIns_matched_pair(5, always, 3, always, exact), C)).

%   What the query's levels hold is kept from match to match; a NodeID standing under two parents
%   (first at the top and first in a zone) leaves each level its own: the deposit's zone beside
%   the model's at the top, and the one inside the paired zone where the model has none, score
%   as with ids apart.
test(levels_apart_under_one_node_id, [setup(with_parts), Shared == Apart]) :-
    Zone = [ node(10, 1, string, mineral, pyrite, present, na),
             node(11, 1, multiple, 'alteration zone', 'biotite zone', present, na),
             node(12, 11, string, alteration, potassic, present, na),
             node(13, 11, string, mineral, magnetite, present, na),
             node(14, 11, multiple, 'alteration zone', 'inner zone', present, na),
             node(15, 14, string, alteration, sodic, present, na),
             node(16, 1, multiple, 'alteration zone', 'sericitic rock', present, na),
             node(17, 16, string, alteration, phyllic, present, na) ],
    findall(Id-Ss, ( member(Id, [8, 9]),
                     Model = [ node(8, 1, string, mineral, pyrite, always, na),
                               node(2, 1, multiple, 'alteration zone', 'potassic core', usually, na),
                               node(Id, 2, string, alteration, potassic, always, na),
                               node(4, 2, string, mineral, magnetite, usually, na) ],
                     findall(S-P-R, ( member(Silence, [possible, never]),
                                      match_pair(Model, Zone, Silence, r(S, P, R, _)),
                                      match(1, 1, S, P, R, _) ), Ss) ), [8-Shared, 9-Apart]).

:- end_tests(kept_descriptions).

:- begin_tests(key_attributes).

with_key_attribute :-
    ontology,
    retract(user:tq_att('ore mineral', mineral, o)),
    assertz(user:tq_att('ore mineral', mineral, k)),
    tq_learned.

%   An ore mineral (Type "K") counts 2.5 times an ordinary value (KeyAttributePercent 250).
%   Matched: the always reward, 2.5 x 10. An unrelated ore mineral: the rarely inmodel, and
%   chalcopyrite left out of the listed ore minerals, 2.5 x (4 + 4 + 10). A description without
%   ore minerals: chalcopyrite missing, 2.5 x 4, and the host rock the model does not describe, 1.
test(key_values_weigh_more, Scores == [-25.0, 45.0, 11.0]) :-
    with_key_attribute,
    Model = [node(2, 1, string, 'ore mineral', chalcopyrite, always, na)],
    findall(S, ( member(A-V, ['ore mineral'-chalcopyrite, 'ore mineral'-magnetite, 'host rock'-granite]),
                 match_pair(Model, [node(7, 1, string, A, V, present, na)], possible, r(S, _, _, _)) ),
            Scores).

%   The perfect and worst parts carry the same weight, so percentages stay within 0..100.
test(key_values_in_perfect_and_worst_scores, Parts == [25.0, 10.0, 10]) :-
    with_key_attribute,
    findall(R, ( member(A-Dir, ['ore mineral'-1, 'ore mineral'-(-1), mineral-1]),
                 matchInfoUpdateForCurrentNode(A, Dir, always, 0, _, 0, R, single, 0, 0, same,
                                               other(possible, possible)) ), Parts).

%   What a model value left without partner costs is kept with the query through a run; when the
%   score settings or the silence change between matches, a match answers as on fresh facts: the
%   magnetite missing from the listed minerals (2 + 6), the key pyrite missing (2.5 x 2), then
%   3 + 6 and 2.5 x 3, then the weight at 100; silence implying absence, 2.5 x (2 + 6) and so on.
test(kept_costs_follow_the_settings, [Scores == [3.0, 6.5, 2, 18.0, 21.5, 8],
                                      cleanup(retractall(user:tq_score_setting(_, _, _)))]) :-
    with_key_attribute,
    Model = [ node(2, 1, string, mineral, chalcopyrite, always, na),
              node(3, 1, string, mineral, magnetite, usually, na),
              node(4, 1, string, 'ore mineral', pyrite, usually, na) ],
    Instance = [ node(20, 1, string, mineral, chalcopyrite, present, na) ],
    match_pair(Model, Instance, possible, _),
    findall(Score,
            ( member(Silence, [possible, never]),
              member(Settings, [ [], [extra_model_value-usually-3],
                                 [extra_model_value-usually-3, 'KeyAttributePercent'-any-100] ]),
              retractall(user:tq_score_setting(_, _, _)),
              forall(member(T-F-V, Settings), assertz(user:tq_score_setting(T, F, V))),
              assert_desc(minesnip, Silence, Instance),
              match(1, 1, S, P, R, C),
              match_pair(Model, Instance, Silence, Fresh),
              assertion(r(S, P, R, C) == Fresh),
              Fresh = r(Score, _, _, _) ),
            Scores).

%   The user's score editor sets the weight: at 100 a key value is an ordinary one.
test(key_weight_from_the_score_settings, [Score == -10,
                                          cleanup(retractall(user:tq_score_setting(_, _, _)))]) :-
    with_key_attribute,
    assertz(user:tq_score_setting('KeyAttributePercent', any, 100)),
    match_pair([node(2, 1, string, 'ore mineral', chalcopyrite, always, na)],
               [node(7, 1, string, 'ore mineral', chalcopyrite, present, na)], possible, r(Score, _, _, _)).

:- end_tests(key_attributes).

:- begin_tests(one_valued_key_attributes).

%   A Type of two letters: one value per node (s) and a key attribute (k), as a deposit's
%   tectonic setting.
with_one_valued_key :-
    ontology,
    retract(user:tq_att(tectonic, tectonicsetting, o)),
    assertz(user:tq_att(tectonic, tectonicsetting, sk)),
    assertz(user:tq_val(tectonicsetting, 'passive margin', '')),
    tq_learned.

%   The alternatives of one value, each weighed 2.5 times: the arc meets the model (2.5 x 8);
%   a passive margin contradicts it (2.5 x 10) and misses it once, at its usually value left
%   out of a listed attribute (2.5 x (2 + 6)); silence on the setting misses it once
%   (2.5 x 2), and the mineral the model does not describe costs 1.
test(alternatives_weighed_as_a_key, Scores == [-20.0, 45.0, 6.0]) :-
    with_one_valued_key,
    Model = [ node(2, 1, string, tectonic, arc, usually, na),
              node(3, 1, string, tectonic, rift, usually, na) ],
    findall(S, ( member(V-A, [arc-tectonic, 'passive margin'-tectonic, pyrite-mineral]),
                 match_pair(Model, [node(7, 1, string, A, V, present, na)], possible,
                            r(S, _, _, _)) ), Scores).

:- end_tests(one_valued_key_attributes).

:- begin_tests(no_double_count).

%   The model's always chalcopyrite is not among the minerals the description lists: its
%   magnetite is a value the model does not expect (rarely, 4) and chalcopyrite is absent from
%   a listed attribute (4 + 10); the usually pyrite too (2 + 6). The missed always value is
%   counted once, not again as a reason for a harder contradiction. With pyrite met (8):
%   4 + 14 less 8. Once chalcopyrite is met (10), magnetite is paired with the pyrite left out
%   (4 + 8).
test(unrelated_value_where_every_always_value_is_missed, Scores == [26, 10, 2]) :-
    ontology,
    Model = [ node(2, 1, string, mineral, chalcopyrite, always, na),
              node(3, 1, string, mineral, pyrite, usually, na) ],
    findall(S, ( member(Vs, [[magnetite], [magnetite, pyrite], [magnetite, chalcopyrite]]),
                 findall(node(I, 1, string, mineral, V, present, na), ( nth1(I0, Vs, V), I is I0 + 6 ), Ins),
                 match_pair(Model, Ins, possible, r(S, _, _, _)) ), Scores).

%   A sibling of an "always" value costs half of what an unrelated value costs, once: not the
%   10 of a value the model never has and the 14 of the always value absent besides.
test(sibling_of_an_always_value, Score == 9.0) :-
    with_kinds,
    match_pair([node(2, 1, string, mineral, pyrite, always, na)],
               [node(7, 1, string, mineral, marcasite, present, na)], possible, r(Score, _, _, _)).

:- end_tests(no_double_count).

/* ---- kinds of values and of parts --------------------------------------------------- */

%   Siblings in the hierarchies: the iron sulphides pyrite and marcasite, the arcs of a
%   convergent margin, the basalts. "sulphide" is too broad a class to name an ore mineral.
%   The tectonic setting takes one value per deposit and is a key attribute.
with_kinds :-
    ontology,
    retract(user:tq_val(minerals, pyrite, sulphide)),
    forall(member(D-V-P, [ minerals-'iron sulphide'-sulphide, minerals-pyrite-'iron sulphide',
                           minerals-marcasite-'iron sulphide', minerals-quartz-'',
                           tectonicsetting-'tectonic setting'-'',
                           tectonicsetting-'convergent margin'-'tectonic setting',
                           tectonicsetting-'island arc'-'convergent margin',
                           tectonicsetting-'continental arc'-'convergent margin',
                           rocktype-basalt-volcanic, rocktype-'pillow basalt'-basalt ]),
           assertz(user:tq_val(D, V, P))),
    retract(user:tq_att(tectonic, tectonicsetting, o)),
    assertz(user:tq_att(tectonic, tectonicsetting, sk)),
    assertz(user:tq_unchoosable('ore mineral', sulphide)),
    tq_learned.

:- begin_tests(related_values).

%   pyrite "always": marcasite, the other iron sulphide, is related and costs half of what
%   magnetite costs (a value the model does not expect, 4, and pyrite absent from the listed
%   minerals, 4 + 10), no more than a value the model "never" has (10).
test(sibling_mineral, Found == [9.0-related, 18-mismatchExtra, 10-freq]) :-
    with_kinds,
    findall(S-T, ( member(MF-V, [always-marcasite, always-magnetite, never-pyrite]),
                   match_pair([node(2, 1, string, mineral, pyrite, MF, na)],
                              [node(7, 1, string, mineral, V, present, na)], possible,
                              r(S, _, _, [P])),
                   arg(5, P, T) ),
            Found).

%   The tectonic setting, one value, a key attribute (x 2.5), island arc "usually". A
%   continental arc is related: half of what a rift costs (a value the model never has, 10, and
%   the island arc absent, 2 + 6). A model that holds the island arc "always" allows no other
%   setting, related or not (10 + 4 + 10).
test(sibling_setting, Found == [22.5-related, 45.0-mismatchExtra, 60.0-mismatchExtra]) :-
    with_kinds,
    findall(S-T, ( member(MF-V, [usually-'continental arc', usually-rift, always-'continental arc']),
                   match_pair([node(2, 1, string, tectonic, 'island arc', MF, na)],
                              [node(7, 1, string, tectonic, V, present, na)], possible,
                              r(S, _, _, [P])),
                   arg(5, P, T) ),
            Found).

%   Siblings under a class the attribute may not name are not related: sphalerite is no
%   relative of the expected pyrite as an ore mineral (4 + 4 + 10).
test(class_too_broad, Found == 18-mismatchExtra) :-
    with_kinds,
    match_pair([node(2, 1, string, 'ore mineral', chalcopyrite, always, na)],
               [node(7, 1, string, 'ore mineral', sphalerite, present, na)], possible,
               r(S, _, _, [P])),
    arg(5, P, T),
    Found = S-T.

%   The lines say what happened in the words of the hierarchy.
test(related_line, [ setup((retractall(user:seen_msg(_)), with_kinds)),
                     Lines == ['mineral marcasite: related to the expected pyrite (both iron sulphide).'] ]) :-
    match_pair([node(2, 1, string, mineral, pyrite, always, na)],
               [node(7, 1, string, mineral, marcasite, present, na)], possible, _),
    findall(L, ( user:seen_msg(L), sub_atom(L, _, _, _, related) ), Lines),
    assertion(relatedKind(mineral, pyrite, marcasite, 'iron sulphide')),
    assertion(\+ relatedKind(mineral, pyrite, magnetite, _)).

%   A value related to one the model names and the description has is no stranger: beside the
%   pyrite that meets the model (10), marcasite is one more iron sulphide, an extra value (1), and
%   the chalcopyrite left out of the listed minerals is missing by itself (2 + 6). Magnetite
%   beside the pyrite contradicts the model (4) as before.
test(sibling_of_a_met_value, Found == [-1-[matched_pair, unmatched],
                                       2-[matched_pair, mismatched_pair]]) :-
    with_kinds,
    findall(S-Fs, ( member(V, [marcasite, magnetite]),
                    match_pair([ node(2, 1, string, mineral, pyrite, always, na),
                                 node(3, 1, string, mineral, chalcopyrite, usually, na) ],
                               [ node(7, 1, string, mineral, pyrite, present, na),
                                 node(8, 1, string, mineral, V, present, na) ], possible,
                               r(S, _, _, Cs)),
                    findall(F, ( member(C, Cs), functor(C, F, _) ), Fs) ),
            Found).

%   A model that names ore minerals apart from its minerals means by a mineral one that is not an
%   ore mineral: a deposit's chalcopyrite given as an ore mineral meets its chalcopyrite in a lesser
%   role, with the reduced reward (5 of 10), as the model's ore mineral met by a deposit's mineral
%   is; the magnetite left out of the listed ore minerals costs 2. A model that names no ore
%   minerals allows them among its minerals in full (10).
test(value_in_a_narrower_role, Found == [-3.0-'AKOAttexact', -10-'AKOAttexact']) :-
    with_kinds,
    Chalcopyrite = node(2, 1, string, mineral, chalcopyrite, always, na),
    findall(S-T, ( member(Model, [ [Chalcopyrite, node(3, 1, string, 'ore mineral', magnetite, sometimes, na)],
                                   [Chalcopyrite] ]),
                   match_pair(Model, [node(7, 1, string, 'ore mineral', chalcopyrite, present, na)],
                              possible, r(S, _, _, Cs)),
                   memberchk(matched_pair(7, _, 2, _, T), Cs) ),
            Found).

:- end_tests(related_values).

:- begin_tests(ancestor_model_value).

%   The model lists host rock pillow basalt "always" and basalt "usually". A deposit's pillow
%   basalt is basalt too: only the pillow basalt earns (10), the basalt costs nothing, and the
%   comments say it could have matched the pillow basalt, which is matched already.
test(ancestor_met_through_the_pair, Found == -10-[extraIns_matched_pair(7, present, 3, usually, exactAKO)]) :-
    with_kinds,
    match_pair([ node(2, 1, string, 'host rock', 'pillow basalt', always, na),
                 node(3, 1, string, 'host rock', basalt, usually, na) ],
               [ node(7, 1, string, 'host rock', 'pillow basalt', present, na) ], possible, r(S, _, _, C)),
    include([T]>>functor(T, extraIns_matched_pair, 5), C, Passed),
    Found = S-Passed.

:- end_tests(ancestor_model_value).

:- begin_tests(explicit_absence).

%   pyrite "always": silence costs 4, or 14 where silence implies absence; a description that
%   says pyrite is absent costs 14 under either setting, at least what silence read as absence
%   costs.
test(absent_against_silence, Found == [4-14, 14-14]) :-
    ontology,
    Model = [node(2, 1, string, mineral, pyrite, always, na)],
    findall(S1-S2, ( member(Ins, [ [node(7, 1, string, 'host rock', granite, absent, na)],
                                   [node(7, 1, string, mineral, pyrite, absent, na)] ]),
                     match_pair(Model, Ins, possible, r(S1, _, _, _)),
                     match_pair(Model, Ins, never, r(S2, _, _, _)) ),
            Found).

:- end_tests(explicit_absence).

%   Ore bodies with one form each, among forms grouped by shape; ore minerals are key values.
with_ore_bodies :-
    with_kinds,
    retract(user:tq_att('ore mineral', mineral, o)),
    assertz(user:tq_att('ore mineral', mineral, k)),
    forall(member(A-D-T, [ 'ore body'-freetext-r, 'ore body form'-orebodyform-s,
                           'ore texture'-oretexture-o ]),
           assertz(user:tq_att(A, D, T))),
    forall(member(D-V-P, [ orebodyform-'ore body form'-'', orebodyform-tabular-'ore body form',
                           orebodyform-irregular-'ore body form', orebodyform-'stratiform lens'-tabular,
                           orebodyform-vein-tabular, orebodyform-'replacement body'-irregular,
                           minerals-galena-sulphide, minerals-barite-'' ]),
           assertz(user:tq_val(D, V, P))),
    tq_learned.

:- begin_tests(parts_paired_by_kind).


%   A massive sulphide body (stratiform lens, massive sulphide, chalcopyrite, pyrite,
%   marcasite) against a model's massive sulphide lens (stratiform lens usually; massive
%   sulphide, sphalerite, pyrite always; chalcopyrite, galena, barite usually) and stockwork
%   feeder zone (chalcopyrite, pyrite, quartz, stockwork, usually). The feeder zone's members
%   agree with the body's better on balance, but the lens is of the body's kind (its form): the
%   two pair, and the lens's sphalerite, galena and barite count as missing from the body.
test(lens_paired_with_the_body, Pairs == [2-20]) :-
    with_ore_bodies,
    match_pair([ node(2, 1, multiple, 'ore body', 'massive sulphide lens', always, na),
                 node(3, 2, string, 'ore body form', 'stratiform lens', usually, na),
                 node(4, 2, string, 'ore texture', 'massive sulphide', always, na),
                 node(5, 2, string, 'ore mineral', sphalerite, always, na),
                 node(6, 2, string, 'ore mineral', chalcopyrite, usually, na),
                 node(13, 2, string, 'ore mineral', galena, usually, na),
                 node(14, 2, string, mineral, barite, usually, na),
                 node(7, 2, string, mineral, pyrite, always, na),
                 node(8, 1, multiple, 'ore body', 'stockwork feeder zone', usually, na),
                 node(9, 8, string, 'ore mineral', chalcopyrite, usually, na),
                 node(10, 8, string, mineral, pyrite, usually, na),
                 node(11, 8, string, mineral, quartz, usually, na),
                 node(12, 8, string, 'ore texture', stockwork, usually, na) ],
               [ node(20, 1, multiple, 'ore body', 'massive sulphide body', present, na),
                 node(21, 20, string, 'ore body form', 'stratiform lens', present, na),
                 node(22, 20, string, 'ore texture', 'massive sulphide', present, na),
                 node(23, 20, string, 'ore mineral', chalcopyrite, present, na),
                 node(24, 20, string, mineral, pyrite, present, na),
                 node(25, 20, string, mineral, marcasite, present, na) ], possible, r(_, _, _, C)),
    part_pairs(C, Pairs).

%   A stratiform lens is no replacement body: the two are not paired, although they share
%   chalcopyrite. A vein and a stratiform lens, both tabular, are related: shared minerals pair
%   them.
test(parts_of_differing_kinds_apart, Found == [[], [2-20]]) :-
    with_ore_bodies,
    findall(Pairs,
            ( member(Form, ['replacement body', vein]),
              match_pair([ node(2, 1, multiple, 'ore body', 'skarn ore', always, na),
                           node(3, 2, string, 'ore body form', Form, usually, na),
                           node(4, 2, string, mineral, chalcopyrite, always, na) ],
                         [ node(20, 1, multiple, 'ore body', 'massive sulphide body', present, na),
                           node(21, 20, string, 'ore body form', 'stratiform lens', present, na),
                           node(22, 20, string, mineral, chalcopyrite, present, na) ], possible, r(_, _, _, C)),
              part_pairs(C, Pairs) ),
            Found).

:- end_tests(parts_paired_by_kind).

:- begin_tests(attractor).

%   A model's content weighs whatever frequency word carries it. A value it holds
%   "sometimes" that a description leaves out costs 1 (where the description lists the
%   attribute, 1 + 1): gold and silver here, besides the chalcopyrite met (10) or missing (4).
test(sometimes_values_missing, Scores == [-6, 6]) :-
    ontology,
    Model = [ node(2, 1, string, mineral, chalcopyrite, always, na),
              node(3, 1, string, mineral, gold, sometimes, na),
              node(4, 1, string, mineral, silver, sometimes, na) ],
    findall(S, ( member(Ins, [ [node(7, 1, string, mineral, chalcopyrite, present, na)],
                               [node(7, 1, string, 'host rock', granite, absent, na)] ]),
                 match_pair(Model, Ins, possible, r(S, _, _, _)) ),
            Scores).

%   A deposit with chalcopyrite, a unit of basalt and a chloritized zone, against a large model
%   of optional minerals, an intrusion, a limestone unit and a skarn zone, and against a small
%   model that shares its kind of unit and zone. The large model meets the chalcopyrite (10);
%   its four optional minerals are left out of the listed minerals (4 x 2); the deposit lists
%   its parts, so the intrusion (4 + 10, with its granodiorite 2 + 6), the limestone unit
%   (4 + 10, with its limestone 8) and the skarn zone (2 + 6, with its prograde skarn 4 + 10) are
%   parts it does not have, and its own unit and zone, of attributes the model describes,
%   contradict it (4 each). The small model: chalcopyrite (10), pyrite and sphalerite absent
%   from the listed minerals (14 + 8), the units (10, basalt 10) and zones (8, chloritization 8)
%   paired.
test(large_model_pays_for_its_parts, Scores == [72, -24]) :-
    with_parts,
    forall(member(A-D-T, [ 'host rock unit'-freetext-r, intrusion-freetext-r, 'rock type'-rocktype-s ]),
           assertz(user:tq_att(A, D, T))),
    forall(member(D-V-P, [ rocktype-basalt-volcanic, rocktype-granodiorite-plutonic,
                           minerals-gold-'', minerals-silver-'', minerals-bornite-sulphide,
                           alterationtype-chloritization-'', alterationtype-'prograde skarn'-'' ]),
           assertz(user:tq_val(D, V, P))),
    tq_learned,
    Large = [ node(2, 1, string, mineral, chalcopyrite, always, na),
              node(3, 1, string, mineral, gold, sometimes, na),
              node(4, 1, string, mineral, silver, sometimes, na),
              node(5, 1, string, mineral, bornite, sometimes, na),
              node(6, 1, string, mineral, magnetite, sometimes, na),
              node(7, 1, multiple, intrusion, stock, always, na),
              node(8, 7, string, 'rock type', granodiorite, usually, na),
              node(9, 1, multiple, 'host rock unit', carbonate, always, na),
              node(10, 9, string, 'rock type', limestone, usually, na),
              node(11, 1, multiple, 'alteration zone', skarn, usually, na),
              node(12, 11, string, alteration, 'prograde skarn', always, na) ],
    Small = [ node(2, 1, string, mineral, chalcopyrite, always, na),
              node(3, 1, string, mineral, pyrite, always, na),
              node(4, 1, string, mineral, sphalerite, usually, na),
              node(5, 1, multiple, 'host rock unit', lavas, always, na),
              node(6, 5, string, 'rock type', basalt, always, na),
              node(7, 1, multiple, 'alteration zone', stringer, usually, na),
              node(8, 7, string, alteration, chloritization, usually, na) ],
    Deposit = [ node(20, 1, string, mineral, chalcopyrite, present, na),
                node(21, 1, multiple, 'host rock unit', lavas, present, na),
                node(22, 21, string, 'rock type', basalt, present, na),
                node(23, 1, multiple, 'alteration zone', stringer, present, na),
                node(24, 23, string, alteration, chloritization, present, na) ],
    findall(S, ( member(M, [Large, Small]), match_pair(M, Deposit, possible, r(S, _, _, _)) ), Scores).

:- end_tests(attractor).

/* ---- the alternatives of a part's one value ------------------------------------------ */

%   An ultramafic unit whose rock type is dunite, gabbro or harzburgite: a unit has one rock type
%   at a time, so the three are alternatives. The rules copy them to the top as host rocks.
with_ultramafic_unit :-
    with_parts,
    forall(member(A-D-T, [ 'host rock unit'-freetext-r, 'rock type'-rocktype-s ]),
           assertz(user:tq_att(A, D, T))),
    forall(member(V-P, [ ultramafic-igneous, dunite-ultramafic, harzburgite-ultramafic,
                         gabbro-plutonic ]),
           assertz(user:tq_val(rocktype, V, P))),
    assertz(user:tq_inherit(depositclass, 'host rock unit', 'host rock unit', 'rock type', 'host rock')),
    tq_learned.

ultramafic_model([ node(2, 1, string, mineral, chalcopyrite, always, na),
                   node(3, 1, multiple, 'host rock unit', 'ultramafic unit', usually, na),
                   node(4, 3, string, 'rock type', dunite, usually, na),
                   node(5, 3, string, 'rock type', gabbro, usually, na),
                   node(6, 3, string, 'rock type', harzburgite, usually, na),
                   node(7, 1, string, 'host rock', dunite, usually, na),
                   node(8, 1, string, 'host rock', gabbro, usually, na),
                   node(9, 1, string, 'host rock', harzburgite, usually, na) ]).

:- begin_tests(alternatives_of_a_missing_part).

%   The deposit has the chalcopyrite (10) and no such unit. The unit is missing (usually, 2), and
%   its rock type with it once, at the top where the rules copied it (2), not once for each
%   alternative; where silence implies absence, 2 + 6 each. A deposit with gabbro among its host
%   rocks has one of the alternatives (8): the unit's other rock types are not missing.
test(one_rock_type_missing_once, Scores == [-6, 6, -16]) :-
    with_ultramafic_unit,
    ultramafic_model(Model),
    Chalcopyrite = node(20, 1, string, mineral, chalcopyrite, present, na),
    findall(S, ( member(D-Silence, [ [Chalcopyrite]-possible,
                                     [Chalcopyrite]-never,
                                     [Chalcopyrite, node(21, 1, string, 'host rock', gabbro, present, na)]-possible ]),
                 match_pair(Model, D, Silence, r(S, _, _, _)) ),
            Scores).

%   The worst score of the model alone: the chalcopyrite (4), the unit (2) and its rock type once
%   (2), what a deposit without any of them, with a grade no model carries, scores.
test(alternatives_in_the_worst_score, Found == 8-8) :-
    with_ultramafic_unit,
    ultramafic_model(Model),
    worst_and_empty_score(Model, Found).

:- end_tests(alternatives_of_a_missing_part).

/* ---- a value copied out of a part, counted once ------------------------------------- */

%   A host-rock unit's age is copied to the top as the host-rock age, and across the reference
%   to the ore body the unit hosts, as the inheritance rules of the ontology copy it.
with_unit_ages :-
    ontology,
    forall(member(A-D-T, [ 'host rock unit'-freetext-r, 'ore body'-freetext-r, age-geologicage-s,
                           'host rock age'-age-a, 'hosted in'-existingentities-o,
                           hosts-existingentities-o ]),
           assertz(user:tq_att(A, D, T))),
    forall(member(V-P, [ paleozoic-'', devonian-paleozoic, proterozoic-'' ]),
           assertz(user:tq_val(geologicage, V, P))),
    assertz(user:tq_inverse(hosts, 'hosted in')),
    assertz(user:tq_inherit(depositclass, 'host rock unit', 'host rock unit', age, 'host rock age')),
    assertz(user:tq_inherit('ore body', 'hosted in', 'host rock unit', age, 'host rock age')),
    tq_learned.

%   A limestone unit hosting a sphalerite lens, the unit's age as given (none, or an age with
%   its two copies: at the top and in the ore body).
unit_and_lens(Base, Freq, Age, Nodes) :-
    U is Base + 1, R is Base + 2, L is Base + 3, M is Base + 4, H is Base + 5,
    Nodes0 = [ node(U, 1, multiple, 'host rock unit', 'carbonate sequence', Freq, na),
               node(R, U, string, 'host rock', limestone, Freq, na),
               node(L, 1, multiple, 'ore body', 'sphalerite lens', Freq, na),
               node(M, L, string, mineral, sphalerite, Freq, na),
               node(H, L, referring, 'hosted in', U, Freq, na),
               node(Base, U, referring, hosts, L, Freq, na) ],
    (   Age == none
    ->  Nodes = Nodes0
    ;   A1 is Base + 6, A2 is Base + 7, A3 is Base + 8,
        append(Nodes0, [ node(A1, U, string, age, Age, Freq, na),
                         node(A2, 1, string, 'host rock age', Age, Freq, na),
                         node(A3, L, string, 'host rock age', Age, Freq, na) ], Nodes)
    ).

:- begin_tests(value_counted_once).

%   The units pair (10), and so do the lenses (10); limestone and sphalerite match (10 each).
%   The unit's age is one fact, however many copies of it the rules make: where the partner
%   unit says nothing of an age, it is charged once, in the unit, where it is described. The
%   model's Paleozoic (always) that the deposit's unit leaves out costs 4, or 4 + 10 where
%   silence implies absence, not again for each copy; a Devonian the model's unit does not
%   name costs 1, a value the model does not describe, once. Where the model gives a host-rock
%   age of its own (Paleozoic, always), the Devonian meets it through the copy at the top (10)
%   and is not extra in the unit besides. Where the deposit gives a host-rock age of its own
%   (Proterozoic, a value the model does not expect: 4), the model's Paleozoic is left out of
%   an age the deposit states (4 + 10), once, at the top, and not again in the unit. Where the
%   model's own host-rock age is Proterozoic (always), the deposit's Devonian contradicts it at
%   the top (4, and the Proterozoic left out, 4 + 10), and is not extra in the unit besides.
test(unit_age_charged_once, Scores == [-36, -26, -39, -50, -22, -22]) :-
    with_unit_ages,
    unit_and_lens(10, always, paleozoic, ModelAges),
    unit_and_lens(10, always, none, ModelSilent),
    append(ModelSilent, [node(30, 1, string, 'host rock age', paleozoic, always, na)], ModelTopAge),
    append(ModelSilent, [node(30, 1, string, 'host rock age', proterozoic, always, na)], ModelOtherAge),
    unit_and_lens(20, present, none, DepositSilent),
    append(DepositSilent, [node(40, 1, string, 'host rock age', proterozoic, present, na)], DepositTopAge),
    unit_and_lens(20, present, devonian, DepositAges),
    findall(S, ( member(M-D-Silence, [ ModelAges-DepositSilent-possible,
                                       ModelAges-DepositSilent-never,
                                       ModelSilent-DepositAges-possible,
                                       ModelTopAge-DepositAges-possible,
                                       ModelAges-DepositTopAge-possible,
                                       ModelOtherAge-DepositAges-possible ]),
                 match_pair(M, D, Silence, r(S, _, _, _)) ),
            Scores).

%   A deposit's unit that pairs with none of the model's (the model describes no units) is extra
%   as a whole (1), and its age counts once, at one of its copies, however many the rules make.
%   The model's lens pairs with the deposit's (10, and sphalerite 10). Where the model says nothing
%   of an age, the Devonian is extra once (1); where it gives a host-rock age at the top only
%   (Paleozoic, always), the copy there meets it (10) and the copy in the lens is not extra
%   besides; where it gives one in its lens as well, the value counts once, in the lens (10).
test(copies_of_a_part_without_partner, Scores == [-18, -29, -29]) :-
    with_unit_ages,
    Lens = [ node(11, 1, multiple, 'ore body', 'sphalerite lens', always, na),
             node(12, 11, string, mineral, sphalerite, always, na) ],
    append(Lens, [node(14, 1, string, 'host rock age', paleozoic, always, na)], TopAge),
    append(TopAge, [node(13, 11, string, 'host rock age', paleozoic, always, na)], BothAges),
    unit_and_lens(20, present, devonian, Deposit),
    findall(S, ( member(M, [Lens, TopAge, BothAges]),
                 match_pair(M, Deposit, possible, r(S, _, _, _)) ),
            Scores).

%   The same for the model: its unit pairs with none of the deposit's (the deposit describes only
%   its lens), so the unit is missing with its limestone (always, where the deposit lists its
%   parts: 14 and 14), and its age (always) counts once at its copies. The lenses pair (10, and
%   sphalerite 10). Where the deposit says nothing of an age, the Paleozoic is missing once, in the
%   lens (4), not at the top besides; where the deposit's lens gives it, it is met there (10) and
%   not missing at the top.
test(model_copies_of_a_part_without_partner, Scores == [12, -2]) :-
    with_unit_ages,
    unit_and_lens(10, always, paleozoic, Model),
    Lens = [ node(23, 1, multiple, 'ore body', 'sphalerite lens', present, na),
             node(24, 23, string, mineral, sphalerite, present, na) ],
    append(Lens, [node(25, 23, string, 'host rock age', paleozoic, present, na)], LensAge),
    findall(S, ( member(D, [Lens, LensAge]), match_pair(Model, D, possible, r(S, _, _, _)) ),
            Scores).

%   What a match works out from the kept query alone (where the copies of a value stand) is
%   kept for the next match and worked out again once the query changes, in either order: a
%   model whose unit's age has its copy at the top only misses it there (penalties 32), the model
%   with both copies scores 12 as above, and each answers alike when matched again.
test(copies_of_a_changed_query) :-
    with_unit_ages,
    unit_and_lens(10, always, paleozoic, BothCopies),
    exclude(==(node(18, 13, string, 'host rock age', paleozoic, always, na)), BothCopies, TopCopy),
    assertion(TopCopy \== BothCopies),
    Lens = [ node(23, 1, multiple, 'ore body', 'sphalerite lens', present, na),
             node(24, 23, string, mineral, sphalerite, present, na) ],
    match_pair(TopCopy, Lens, possible, Alone),
    assertion(Alone = r(12, 32, 20, _)),
    match_pair(BothCopies, Lens, possible, Both),
    assertion(Both = r(12, _, _, _)),
    match(1, 1, S2, P2, R2, C2),
    assertion(r(S2, P2, R2, C2) == Both),
    assertion(Both \== Alone),
    match_pair(TopCopy, Lens, possible, After),
    assertion(After == Alone).

:- end_tests(value_counted_once).

:- begin_tests(queries).

test(special_attributes, [setup(ontology)]) :-
    assertion(ignoreAttribute(name)),
    assertion(\+ ignoreAttribute(mineral)),
    assertion(pairupAttribute('associated deposit')),
    assertion(\+ pairupAttribute(mineral)),
    assertion(reifiedAttribute(alteration)),
    assertion(\+ reifiedAttribute(mineral)),
    assertion(\+ ignoreAttribute('it''s not known')).

test(perfect_and_worst_parts, [setup(ontology)]) :-
    Cases = [ always-1-possible-10, usually-1-possible-8, sometimes-1-possible-2, sometimes-1-never-4,
              never-1-possible-3, always-(-1)-possible-4, always-(-1)-never-14, usually-(-1)-possible-2,
              never-(-1)-possible-0, rarely-(-1)-never-0, sometimes-(-1)-possible-1, sometimes-(-1)-never-2 ],
    forall(member(F-Dir-S-Want, Cases),
           ( matchInfoUpdateForCurrentNode(mineral, Dir, F, 0, P1, 0, R1, single, 0, 0, same, other(S, S)),
             assertion(P1 == 0), assertion(R1 =:= Want) )),
    matchInfoUpdateForCurrentNode(name, 1, always, 0, _, 0, R0, single, 0, 0, same, other(never, never)),
    assertion(R0 =:= 0),
    recalculateScores(always, always, 12, R, 0, _, other(never, never)),
    assertion(R =:= 12).

test(advice_scores) :-
    retractall(user:tq_score_setting(_, _, _)),
    Cases = [ penalty(alwaysNotPresentInIns(_), 10), penalty(usuallyNotPresentInIns(_), 6),
              penalty(extra_model_value(always), 4), penalty(extra_model_value(sometimes), 1),
              penalty(neverinmodel(_), 10), penalty(rarelyinmodel(_), 4),
              reward(alwaysSingleMatched(_), 10), reward(sometimesSingleMatchedPossible(_), 2) ],
    forall(member(G, Cases),
           ( G =.. [K, T, Want], Q =.. [K, T, A], assertion(call(Q)), call(Q), assertion(A =:= Want) )),
    assertion(\+ penalty(alwaysBogus(_), _)),
    assertion(\+ reward(alwaysNotPresentInIns(_), _)).

test(score_settings_take_the_place_of_defaults, [cleanup(retractall(user:tq_score_setting(_, _, _)))]) :-
    assertz(user:tq_score_setting('NotPresentInIns', always, 25)),
    penalty(alwaysNotPresentInIns(_), A),
    assertion(A =:= 25),
    match_pair([node(2, 1, string, mineral, pyrite, always, na)],
               [node(5, 1, string, mineral, pyrite, never, na)], possible, r(S, _, _, _)),
    % the explicit absence: the setting and the 4 of an always value missing
    assertion(S =:= 29).

test(defaults_agree_with_the_shipped_rows) :-
    nb_getval(score_csv, Csv),
    csv_read_file(Csv, [_Header|Rows], [convert(true)]),
    length(Rows, N),
    aggregate_all(count, default_score(_, _, _), N),
    forall(member(row(Type, _Reason, Score, Freq, Default), Rows),
           ( assertion(Score =:= Default),
             assertion(Score > 0),
             assertion(default_score(Type, Freq, Score)) )).

test(ancestor_trace, [setup(ontology)]) :-
    assertion(ancestorTrace(sulphide, pyrite, [], [sulphide, pyrite])),
    assertion(ancestorTrace(igneous, rhyolite, [], [igneous, volcanic, rhyolite])),
    assertion(ancestorTrace(mineral, 'ore mineral', [], [mineral, 'ore mineral'])),
    assertion(\+ ancestorTrace(sedimentary, rhyolite, [], _)),
    assertion(ancestorTrace(pyrite, pyrite, [], [pyrite])).

:- end_tests(queries).

/* ---- a match object's facts given as one list ------------------------------------ */

:- begin_tests(facts_as_a_list).

%   The facts assert_desc/3 asserts, in its order, as match_facts/6 takes them.
desc_facts(Pred, Silence, Nodes, [f(1, 0, TrunkType, depositclass, 'test object', TrunkType, Silence)|Fs]) :-
    (   Pred == snippet -> TrunkType = model ; TrunkType = mine ),
    findall(f(I, P, T, A, V, F, M), member(node(I, P, T, A, V, F, M), Nodes), Fs).

other_role(minesnip, snippet).
other_role(snippet, minesnip).

%   What a match answers, with the lines and levels it sends, for the object in Role
%   against the query asserted in the other role: with the object's facts asserted and
%   matched by match/6, or given to match_facts/6.
role_answer(How, Role, Query, Object, Silence, a(S, P, R, C, Lines)) :-
    other_role(Role, QueryRole),
    assert_desc(QueryRole, Silence, Query),
    retractall(user:seen_msg(_)), retractall(user:seen_level(_)),
    (   How == asserted
    ->  assert_desc(Role, Silence, Object),
        match(1, 1, S, P, R, C),
        abolish(user:Role/7)
    ;   abolish(user:Role/7),
        desc_facts(Role, Silence, Object, Facts),
        match_facts(Role, Facts, S, P, R, C)
    ),
    findall(L, ( user:seen_level(L0), L = level(L0) ; user:seen_msg(L1), L = msg(L1) ), Lines0),
    msort(Lines0, Lines1),
    findall(M, user:seen_msg(M), Msgs),
    Lines = Lines1-Msgs.

no_fact_of(Role) :-
    Head =.. [Role, _, _, _, _, _, _, _],
    \+ catch(user:Head, _, fail).

%   With copies made by a rule across a reference: the ore body refers to the unit that
%   hosts it, and the unit takes the ore body's minerals.
with_reference_copies :-
    ontology,
    forall(member(A-D-T, [ 'host rock unit'-freetext-r, 'ore body'-freetext-r,
                           'hosted in'-existingentities-o, hosts-existingentities-o ]),
           assertz(user:tq_att(A, D, T))),
    assertz(user:tq_inverse('hosted in', hosts)),
    assertz(user:tq_inherit('host rock unit', hosts, 'ore body', mineral, mineral)),
    tq_learned.

with_zone_copies :-
    with_parts,
    assertz(user:tq_inherit(depositclass, 'alteration zone', 'alteration zone', mineral, mineral)),
    tq_learned.

hosted_lens(Mineral, [ node(2, 1, multiple, 'host rock unit', 'unit a', usually, na),
                       node(3, 2, string, mineral, Mineral, usually, na),
                       node(4, 1, multiple, 'ore body', 'main lens', usually, na),
                       node(5, 4, referring, 'hosted in', 2, usually, na),
                       node(6, 4, string, mineral, Mineral, usually, na),
                       node(7, 1, string, 'host rock', granite, always, na) ]).

%   case(Setup, Query, Object) in both roles and under both silences.
list_case(ontology, Q, O) :- porphyry(Q), porphyry(O).
list_case(ontology, Q, O) :-
    porphyry(Q),
    porphyry(O0),
    once(select(node(14, 12, string, mineral, sphalerite, sometimes, na), O0, O1)),
    once(select(node(6, 1, string, mineral, pyrite, usually, na), O1,
                node(6, 1, string, mineral, chalcopyrite, never, na), O)).
list_case(with_parts, Q, O) :- zones_model(Q), zones_instance(phyllic_first, O).
list_case(with_parts, Q, O) :- zones_instance(potassic_first, Q), zones_model(O).
list_case(with_zone_copies, Q, O) :-
    Q = [ node(2, 1, multiple, 'alteration zone', 'potassic core', usually, na),
          node(3, 2, string, mineral, magnetite, usually, na),
          node(4, 1, string, mineral, magnetite, usually, na) ],
    O = [ node(10, 1, multiple, 'alteration zone', 'biotite zone', present, na),
          node(11, 10, string, alteration, potassic, present, na),
          node(12, 10, string, mineral, magnetite, present, na),
          node(13, 1, string, mineral, magnetite, present, na) ].
list_case(with_reference_copies, Q, O) :- hosted_lens(pyrite, Q), hosted_lens(pyrite, O).
list_case(with_reference_copies, Q, O) :- hosted_lens(pyrite, Q), hosted_lens(magnetite, O).
list_case(ontology, [], O) :- porphyry(O).
%   A value counted once at its copies: partner parts silent on it, a part without partner, two
%   facts of one node, and a fact that is its own parent (the list then read fact by fact).
list_case(with_unit_ages, Q, O) :-
    unit_and_lens(10, always, paleozoic, Q),
    unit_and_lens(20, present, none, O).
list_case(with_unit_ages, Q, O) :-
    Q = [ node(11, 1, multiple, 'ore body', 'sphalerite lens', always, na),
          node(12, 11, string, mineral, sphalerite, always, na),
          node(14, 1, string, 'host rock age', paleozoic, always, na) ],
    unit_and_lens(20, present, devonian, O).
list_case(with_unit_ages, Q, O) :-
    unit_and_lens(10, always, paleozoic, Q),
    unit_and_lens(20, present, devonian, O0),
    append(O0, [node(21, 1, multiple, 'ore body', 'second lens', present, na)], O).
list_case(with_unit_ages, Q, O) :-
    unit_and_lens(10, always, paleozoic, Q),
    unit_and_lens(20, present, devonian, O0),
    append(O0, [node(29, 29, string, age, devonian, present, na)], O).

test(same_answers_as_asserted_facts, [cleanup(ontology)]) :-
    forall(( list_case(Setup, Query, Object), member(Role, [minesnip, snippet]),
             member(Silence, [possible, never]) ),
           ( call(Setup),
             role_answer(asserted, Role, Query, Object, Silence, Asserted),
             role_answer(list, Role, Query, Object, Silence, Listed),
             assertion(Listed == Asserted),
             assertion(Asserted = a(_, _, _, _, _-[_|_])),
             assertion(no_fact_of(Role)) )).

%   The copies across the reference change the answer, so the list's index is used.
test(reference_copies_count, [cleanup(ontology)]) :-
    hosted_lens(pyrite, D),
    with_reference_copies,
    role_answer(list, minesnip, D, D, possible, a(S1, _, _, _, _)),
    retractall(user:tq_inherit(_, _, _, _, _)),
    tq_learned,
    role_answer(list, minesnip, D, D, possible, a(S2, _, _, _, _)),
    assertion(S1 =\= S2).

%   An empty list matches as no facts in the role do, and facts asserted in the role
%   meanwhile take no part and stay.
test(asserted_facts_of_the_role_untouched, [setup(ontology)]) :-
    porphyry(D),
    assert_desc(snippet, possible, D),
    abolish(user:minesnip/7),
    match(1, 1, S0, P0, R0, C0),
    assertion(C0 \== []),
    assert_desc(minesnip, possible, D),
    predicate_property(user:minesnip(_, _, _, _, _, _, _), number_of_clauses(N)),
    match_facts(minesnip, [], S, P, R, C),
    assertion(r(S, P, R, C) == r(S0, P0, R0, C0)),
    assertion(predicate_property(user:minesnip(_, _, _, _, _, _, _), number_of_clauses(N))).

test(role_checked, [throws(error(_, _))]) :-
    match_facts(model, [], _, _, _, _).

%   Four threads at once, each matching every object, answer as one thread does, each
%   with its own progress lines.
thread_objects(Role, Silence, Objects) :-
    porphyry(P),
    findall(Facts,
            ( between(1, 6, K),
              findall(node(I, Pa, T, A, V, F, M),
                      ( member(node(I, Pa, T, A, V, F0, M), P),
                        ( (I + K) mod 3 =:= 0 -> F = never ; F = F0 ) ), O),
              desc_facts(Role, Silence, O, Facts) ),
            Objects).

match_all(Role, Objects, Answers) :-
    findall(a(S, P, R, C), ( member(Facts, Objects), match_facts(Role, Facts, S, P, R, C) ), Answers).

%   A thread's answers, with its lines.
thread_match_all(Role, Objects) :-
    match_all(Role, Objects, Answers),
    findall(M, user:thread_msg(msg(M)), Msgs),
    thread_exit(Answers-Msgs).

test(four_threads_answer_as_one, [setup(ontology)]) :-
    porphyry(Q),
    forall(member(Role-Silence, [minesnip-possible, snippet-never]),
           ( other_role(Role, QueryRole),
             assert_desc(QueryRole, Silence, Q),
             abolish(user:Role/7),
             prepare_matching,
             thread_objects(Role, Silence, Objects),
             retractall(user:seen_msg(_)), retractall(user:seen_level(_)),
             match_all(Role, Objects, Expected),
             findall(M, user:seen_msg(M), ExpectedMsgs),
             assertion(ExpectedMsgs \== []),
             findall(Id, ( between(1, 4, _),
                           thread_create(thread_match_all(Role, Objects), Id, []) ), Ids),
             forall(member(Id, Ids),
                    ( thread_join(Id, Status),
                      assertion(Status == exited(Expected-ExpectedMsgs)) )),
             assertion(no_fact_of(Role)) )).

%   Without a list to show them, a match sends its first and last lines only, and answers
%   the same; the lines of the nodes come back when they are shown again.
test(node_lines_only_when_shown, [setup(ontology), cleanup(match_node_lines(true))]) :-
    porphyry(D),
    role_answer(list, minesnip, D, D, possible, a(S, P, R, C, _-Shown)),
    match_node_lines(false),
    role_answer(list, minesnip, D, D, possible, a(S1, P1, R1, C1, _-Few)),
    role_answer(asserted, minesnip, D, D, possible, a(S2, P2, R2, C2, _-Few2)),
    assertion(r(S1, P1, R1, C1) == r(S, P, R, C)),
    assertion(r(S2, P2, R2, C2) == r(S, P, R, C)),
    format(atom(Last), 'Raw score ~w (penalties ~w, rewards ~w).', [S, P, R]),
    assertion(Few == ['Comparing test object with test object.', 'Silence implies possible.', Last]),
    assertion(Few2 == Few),
    match_node_lines(true),
    role_answer(list, minesnip, D, D, possible, a(_, _, _, _, _-Again)),
    assertion(Again == Shown),
    length(Shown, N),
    assertion(N > 3).

:- end_tests(facts_as_a_list).
